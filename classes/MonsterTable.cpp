/*
 * Turns a monster kind or world number into a value from the constexpr tables of the header. Each
 * table accessor checks its index through TableIndexValid before the array is touched and falls
 * back to a neutral default. IsBoss reads the row that KindOf picks, while StandbySound is a plain
 * switch without a table.
 */
#include "classes/MonsterTable.h"

#include "classes/TableIndex.h"

namespace MonsterTable {
namespace {

// Has static lifetime because KindOf returns a reference to it for a bad kind.
const MonsterKind kNoKind{};

template <typename T>
T lookup(const char* table, const std::array<T, kKindCount>& values, int kind, T fallback) {
    if (!TableIndexValid(table, kind, kKindCount))
        return fallback;
    return values[static_cast<std::size_t>(kind)];
}

}  // namespace

const MonsterKind& KindOf(int kind) {
    if (!TableIndexValid("monster kind", kind, kKindCount))
        return kNoKind;
    return kKinds[static_cast<std::size_t>(kind)];
}

bool IsBoss(int kind) {
    return KindOf(kind).boss;
}

int KillDropValue(int kind) {
    return lookup("kill drop value", kKillDropValue, kind, 0);
}

int DeathMovement(int kind, bool meleeKill) {
    return meleeKill ? lookup("death movement", kDeathMovementMelee, kind, 0)
                     : lookup("death movement", kDeathMovementOther, kind, 0);
}

int HurtMovement(int kind) {
    // The fallback is -1 rather than 0, since 0 could be taken for a movement number.
    return lookup("hurt movement", kHurtMovement, kind, -1);
}

int HurtStun(int kind) {
    return lookup("hurt stun", kHurtStun, kind, 0);
}

bool CanFeign(int kind) {
    return lookup("feign", kCanFeign, kind, false);
}

const char* StandbySound(int kind) {
    switch (kind) {
        case 5:
            return "MS/Monster/boss1/standby.mp3";
        case 6:
            return "MS/Monster/dog/attack.mp3";
        case 7:
            return "MS/Monster/dog/standby.mp3";
        case 1:
        case 3:
        case 4:
        case 10:
        case 11:
            return "MS/Monster/male/standby.mp3";
        default:
            return "";
    }
}

// Indexed by world, not level: level 13 is world 13 / 6 = 2 and has 3 waves.
int WaveCount(int world) {
    if (!TableIndexValid("wave count", world, static_cast<int>(kWaveCount.size())))
        return 0;
    return kWaveCount[static_cast<std::size_t>(world)];
}

}  // namespace MonsterTable
