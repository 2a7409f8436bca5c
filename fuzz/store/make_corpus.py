#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_store: profiles as the store leaves them, with small pages so
that each stays under the smoke run's input limit, and the damaged and foreign files the store
must move aside. A file with a write-ahead log is the profile, a line "--wal--", then the log.
Run from anywhere: python3 fuzz/store/make_corpus.py"""

import os
import shutil
import sqlite3
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
CREATE = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
KEYS = ["a", "b", "c", "d", "e", "f"] + ["g%d" % i for i in range(36)] + ["name"]


def profile(path, keys=KEYS, extra=(), create=CREATE, page_size=512):
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA page_size = %d" % page_size)
    db.execute("PRAGMA journal_mode = WAL")
    if create:
        db.execute(create)
        db.execute("BEGIN")
        for key in keys:
            db.execute("INSERT INTO kv VALUES(?, ?)", (key, "4999999" if key == "a" else "1"))
        db.execute("COMMIT")
    for sql in extra:
        db.execute(sql)
    db.close()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def seeds(work):
    def fresh(name):
        return os.path.join(work, name + ".db")

    out = {}
    p = fresh("empty-table")
    profile(p, keys=[])
    out["empty-table"] = read(p)

    p = fresh("profile")
    profile(p)
    good = read(p)
    out["profile"] = good

    p = fresh("no-table")
    profile(p, create=None, extra=["CREATE TABLE t(x)", "DROP TABLE t"])
    out["no-table"] = read(p)

    # The key index no longer matches the table: "a" in the index becomes "`".
    db = sqlite3.connect(fresh("profile"))
    root, = db.execute("SELECT rootpage FROM sqlite_schema "
                       "WHERE name = 'sqlite_autoindex_kv_1'").fetchone()
    db.close()
    damaged = bytearray(good)
    at = damaged.find(b"\x03\x0f\x09a", (root - 1) * 512)
    assert at >= 0
    damaged[at + 3] = ord("`")
    out["index-damaged"] = bytes(damaged)

    out["truncated"] = good[: len(good) // 2]
    header = bytearray(good)
    header[16:18] = b"\x00\x03"  # a page size that is not a power of two
    out["bad-page-size"] = bytes(header)

    for name, extra in [
        ("trigger", ["CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END"]),
        ("view", ["CREATE VIEW everything AS SELECT * FROM kv"]),
        ("value-index", ["CREATE INDEX by_value ON kv(value)"]),
        ("other-table", ["CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT)"]),
    ]:
        p = fresh(name)
        profile(p, extra=extra)
        out[name] = read(p)

    for name, create in [
        ("nocase", "CREATE TABLE kv(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value TEXT NOT NULL)"),
        ("without-rowid", CREATE + " WITHOUT ROWID"),
        ("integer-value", "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"),
    ]:
        p = fresh(name)
        profile(p, create=create)
        out[name] = read(p)

    # A store whose last writes are still in the log, as a killed process leaves it.
    p = fresh("with-wal")
    profile(p)
    db = sqlite3.connect(p, isolation_level=None)
    db.execute("PRAGMA wal_autocheckpoint = 0")
    db.execute("UPDATE kv SET value = '5' WHERE key = 'a'")
    db.execute("INSERT INTO kv VALUES('z', '12')")
    out["with-wal"] = read(p) + b"\n--wal--\n" + read(p + "-wal")
    db.close()

    out["garbage"] = b"not a database at all\n" * 20
    out["header-only"] = b"SQLite format 3\x00" + bytes(84)
    return out


def main():
    work = tempfile.mkdtemp()
    try:
        os.makedirs(CORPUS, exist_ok=True)
        for name, data in seeds(work).items():
            with open(os.path.join(CORPUS, name), "wb") as f:
                f.write(data)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
