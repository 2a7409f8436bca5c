#pragma once
// Bounds check shared by the game's constant tables. Callers normally index with values that are
// in range by their own logic (a level number, a monster kind, a weapon id); a value from outside
// (a damaged profile, a bad map property) must not read past a table. The check logs one warning
// per table and index and lets the accessor fall back to its documented default.

bool TableIndexValid(const char* table, int index, int size);
