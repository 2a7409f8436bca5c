#pragma once
// A level in play whose map objects are the records a case writes, read as the map reader
// reads them, with the hero standing on the fixture map's ground.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/game/CombatFixture.h"

namespace objecttest {

using combattest::kStanding;

// The properties of one "zuobiao1" object, as the map gives them.
using Props = engine::TmxProperties;

class ObjectTest : public combattest::CombatTest {
protected:
    // The level's object list becomes `objects`, each read like a map's.
    void SetObjects(const std::vector<Props>& objects) {
        CFrontground* map = game->m_pFrontground;
        const int n = static_cast<int>(objects.size());
        map->ResetMapObjects(n);
        map->SetObjectNum(n);
        for (int i = 0; i < n; ++i)
            map->GetMapObjects()[i] =
                CFrontground::ReadMapObject(objects[static_cast<std::size_t>(i)], 0, nullptr);
    }
    MapObject& Object(int i) { return game->m_pFrontground->GetMapObjects()[i]; }

    // An attack of `type` at (x, y); a shot carries a sprite so that it can be used up.
    AttackingObject* AddAttack(int type, float x, float y, int damage = 100) {
        auto attack = std::make_unique<AttackingObject>();
        attack->m_iType = type;
        attack->m_fX = x;
        attack->m_fY = y;
        attack->m_iDamage = damage;
        attack->m_iSerial = ++game->m_iAttackSerial;
        if (type == 1) {
            engine::Sprite* sprite = engine::Sprite::create();
            game->m_pFrontground->GetTileMap()->addChild(sprite, 3);
            attack->m_pSprite = sprite;
        }
        game->m_vAttack.push_back(std::move(attack));
        return game->m_vAttack.back().get();
    }

    void RunObjects(int n) {
        for (int i = 0; i < n; ++i) game->ObjectRun();
    }
};

inline Props At(int id, float x, float y, Props more = {}) {
    more["id"] = std::to_string(id);
    more["x"] = std::to_string(x);
    more["y"] = std::to_string(y);
    return more;
}

}  // namespace objecttest
