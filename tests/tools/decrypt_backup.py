#!/usr/bin/python3
"""Opens a Morvane backup file without any of Morvane's code, from its layout alone.

Usage: decrypt_backup.py BACKUP PASSWORD OUTPUT_SQLITE

Layout: "BILLBK01", a format byte, the PBKDF2-HMAC-SHA256 round count (4 bytes,
big-endian), a 16-byte salt, a 12-byte AES-GCM nonce, the ciphertext and a 16-byte tag.
The plaintext is one gzip stream of: the header length (4 bytes, big-endian), the
header JSON, the SQLite database. Writes the database to OUTPUT_SQLITE and prints one
JSON object with the header and SQLite's integrity check of the database.
"""

import gzip
import hashlib
import json
import sqlite3
import struct
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM


def main():
    path, password, output = sys.argv[1:4]
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 57 or data[:8] != b"BILLBK01":
        sys.exit("not a backup file")
    if data[8] > 1:
        sys.exit("format from a newer app")
    (rounds,) = struct.unpack(">I", data[9:13])
    salt, nonce = data[13:29], data[29:41]
    key = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, rounds, 32)
    # AESGCM takes the ciphertext with the tag appended, which is how the file ends.
    compressed = AESGCM(key).decrypt(nonce, data[41:], None)
    plain = gzip.decompress(compressed)
    (length,) = struct.unpack(">I", plain[:4])
    header = json.loads(plain[4 : 4 + length].decode("utf-8"))
    with open(output, "wb") as f:
        f.write(plain[4 + length :])
    connection = sqlite3.connect(output)
    integrity = connection.execute("PRAGMA integrity_check").fetchone()[0]
    tables = [
        row[0]
        for row in connection.execute(
            "SELECT name FROM sqlite_master"
            " WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"
        )
    ]
    business = connection.execute("SELECT id, name FROM business").fetchall()
    connection.close()
    print(
        json.dumps(
            {
                "rounds": rounds,
                "header": header,
                "integrity": integrity,
                "tables": tables,
                "business": business,
            },
            ensure_ascii=False,
        )
    )


if __name__ == "__main__":
    main()
