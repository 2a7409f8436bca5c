/*
 * Counts destructor runs through a pointer to a local int, to pin down when a reference-counted
 * object dies: when the pool lets go of it, or when the last RefPtr does.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(Ref, AutoreleasedObjectDiesWhenThePoolDrainsUnlessRetained) {
    int deaths = 0;
    auto* loose = engine::makeAutoreleased<Counted>(&deaths);
    engine::RefPtr<Counted> kept = engine::makeAutoreleased<Counted>(&deaths);
    EXPECT_EQ(loose->referenceCount(), 1);
    // The pool holds one reference and kept the other, so draining leaves 1.
    EXPECT_EQ(kept->referenceCount(), 2);

    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1);

    kept.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrCopiesAndMovesKeepTheCountExact) {
    int deaths = 0;
    auto a = engine::makeRef<Counted>(&deaths);
    engine::RefPtr<Counted> b = a;
    EXPECT_EQ(a->referenceCount(), 2);
    engine::RefPtr<Counted> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c->referenceCount(), 2);
    // c took over b's reference, so the count only falls to 1.
    a = nullptr;
    EXPECT_EQ(deaths, 0);
    c = nullptr;
    EXPECT_EQ(deaths, 1);
}

}  // namespace
