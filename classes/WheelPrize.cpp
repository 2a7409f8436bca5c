/*
 * Guards access to the prize catalogue: a static_assert ties each record's index to its position,
 * WheelPrizeAt answers an index out of range with a zero record, and FreshWheelPrizes gives copies
 * with clear taken flags.
 */
#include "classes/WheelPrize.h"

#include "classes/TableIndex.h"

namespace {

constexpr bool indicesMatchPositions() {
    for (int i = 0; i < kWheelPrizeCount; ++i) {
        if (WheelPrize[static_cast<std::size_t>(i)].index != i)
            return false;
    }
    return true;
}
static_assert(indicesMatchPositions(), "a record's index is its position in the catalogue");

// It has static storage, so the reference WheelPrizeAt returns stays valid.
const WheelPrizeRecord kNoPrize{};

}  // namespace

const WheelPrizeRecord& WheelPrizeAt(int index) {
    if (!TableIndexValid("wheel prize", index, kWheelPrizeCount))
        return kNoPrize;
    return WheelPrize[static_cast<std::size_t>(index)];
}

std::array<WheelPrizeRecord, kWheelPrizeCount> FreshWheelPrizes() {
    std::array<WheelPrizeRecord, kWheelPrizeCount> prizes = WheelPrize;
    for (WheelPrizeRecord& prize : prizes) prize.taken = 0;
    return prizes;
}

bool PrizeGrantsSomething(int type) {
    return (type >= kPrizeMoney && type <= kPrizeSkillCharges) || type == kPrizeSpinAgain;
}
