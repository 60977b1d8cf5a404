#!/usr/bin/python3
"""The peer of the workbook export and import: the same work done with
openpyxl, in its write-only and read-only modes (run with the system's
python3, which has openpyxl).

  workbook_peer.py export LEDGER OUT.xlsx [--repeat N]
  workbook_peer.py import IN.xlsx LEDGER [--repeat N] [--fresh]

export writes every visit of the ledger as the program's workbook holds it:
the CSV's columns, dates as dates, times as times, amounts and counts as
integers, the rest as text; import reads the first sheet's rows back into the
CSV's texts and goes on as csv_peer.py's import does (checks every row, leaves
out the visits the ledger holds, writes the ledger with the rest appended).
Prints the median CPU milliseconds of the work over N runs.
"""
import datetime
import os
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import csv_peer  # noqa: E402

DATE, TIMES = 0, (8, 9)
NUMBERS = (4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 23)


def typed(row):
    out = list(row)
    y, m, d = row[DATE].split('-')
    out[DATE] = datetime.date(int(y), int(m), int(d))
    for i in TIMES:
        t = row[i]
        if len(t) == 5 and t[:2].isdigit() and t[3:].isdigit():
            out[i] = datetime.time(int(t[:2]), int(t[3:]))
    for i in NUMBERS:
        if row[i].lstrip('-').isdigit():
            out[i] = int(row[i])
    return [None if v == '' else v for v in out]


def export(ledger, out):
    with open(ledger, 'rb') as f:
        data = f.read()
    whole = len(data) // csv_peer.RECORD.size * csv_peer.RECORD.size
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet('2026年')
    sheet.append(csv_peer.COLUMNS)
    size = csv_peer.RECORD.size
    for i in range(0, whole, size):
        # The record's bytes too: a visit without an identity is named by its fingerprint.
        sheet.append(typed(csv_peer.row_of(csv_peer.RECORD.unpack_from(data, i), data[i:i + size])))
    temp = out + '.peer-new'
    book.save(temp)
    with open(temp, 'rb+') as f:
        os.fsync(f.fileno())
    os.replace(temp, out)


def text(value):
    if value is None:
        return ''
    if isinstance(value, datetime.datetime):
        return value.strftime('%Y-%m-%d') if value.time() == datetime.time() else value.strftime('%H:%M')
    if isinstance(value, datetime.date):
        return value.strftime('%Y-%m-%d')
    if isinstance(value, datetime.time):
        return value.strftime('%H:%M')
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def import_(path, ledger):
    book = openpyxl.load_workbook(path, read_only=True)
    rows = book.worksheets[0].iter_rows(values_only=True)
    header = [text(v) for v in next(rows)]
    # A time of 00:00 comes back as the day before the calendar's first.
    times = [i for i, name in enumerate(header) if name in ('開始', '終了')]

    def texts(row):
        out = [text(v) for v in row]
        for i in times:
            if isinstance(row[i], datetime.datetime):
                out[i] = row[i].strftime('%H:%M')
        return out
    return csv_peer.import_rows(header, (texts(row) for row in rows), ledger)


def main():
    csv_peer.run(export, import_)


if __name__ == '__main__':
    main()
