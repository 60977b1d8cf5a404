#!/usr/bin/env python3
"""The peer of the visit CSV export and import: the same bytes both ways,
written with Python's csv module and the standard library only.

  csv_peer.py export LEDGER OUT.csv [--repeat N]
  csv_peer.py import IN.csv LEDGER [--repeat N] [--fresh]

export writes every visit of the ledger (600-byte records, Shift_JIS texts)
as the CSV the program writes; import checks every row of such a CSV, leaves
out the rows the ledger already holds and writes the ledger with the rest
appended (--fresh: into no ledger, removed before each run). Both write through a temporary file, synced and renamed over, as the
program does. Prints the median CPU milliseconds of the work over N runs
(the interpreter's start not counted).
"""
import csv
import datetime
import os
import statistics
import struct
import sys
import time

RECORD = struct.Struct('<4H64s64s3i64s6H7i64s64s64si60s60siiQ16s')
assert RECORD.size == 600

COLUMNS = ['日付', '曜日', '店名', '台名', '投資額', '換金額', '収支額', 'イベント等', '開始', '終了',
           'ＢＩＧ回数', 'ＲＥＧ回数', '連ちゃん数', 'パンク回数', '交換コイン枚数', '今日一番ＯＫ出た台',
           '今日一番きてた台', 'プレイした台番号', 'あやしい台番号', 'やっちまった回数', '評価', 'メモ1',
           'メモ2', '総回転数', '来店ID']
WEEKDAYS = ['日曜日', '月曜日', '火曜日', '水曜日', '木曜日', '金曜日', '土曜日']
PHRASES = ['オールＯＫ', 'ＯＫでた', '満足満足', 'まーまーかな', 'ゆるしてやるか', '負けてないけど',
           'ちょんちょんぎみ', '被害が少ない', '時間を返せー', '勝てん！', 'きてた', 'きまくってる',
           '2度と行くかー！']
NONE16 = 0xFFFF


def text_of(field):
    return field.split(b'\0', 1)[0].decode('cp932', 'replace').replace('\\', '¥')


def time_text(hour, step):
    if hour == NONE16 and step == NONE16:
        return ''
    h = '--' if hour == NONE16 else '%02u' % hour
    m = '--' if step == NONE16 else '%02u' % (step * 5)
    return h + ':' + m


def count_text(n):
    return '' if n == -1 else str(n)


TEXT_FIELDS = ((8, 64), (72, 64), (148, 64), (252, 64), (316, 64), (380, 64), (448, 60), (508, 60))


def fingerprint(record):
    # FNV-1a 64 of the record with FileIndex and VisitId zero and every byte
    # after a text's first NUL zero.
    b = bytearray(record)
    b[568:572] = bytes(4)
    b[576:584] = bytes(8)
    for at, size in TEXT_FIELDS:
        nul = b.find(0, at, at + size)
        if nul >= 0:
            b[nul:at + size] = bytes(at + size - nul)
    h = 0xcbf29ce484222325
    for x in b:
        h = ((h ^ x) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def row_of(v, record):
    (year, month, day, wd, shop, machine, inv, exch, bal, event, sh, sm, _r1, eh, em, _r2,
     big, reg, streak, punk, coins, best_ok, best_hot, played, suspect, blunder, evaluation,
     memo1, memo2, _index, spins, vid, _r3) = v
    if evaluation == -1:
        ev = ''
    elif 0 <= evaluation < len(PHRASES):
        ev = PHRASES[evaluation]
    else:
        ev = str(evaluation)
    return ['%04u-%02u-%02u' % (year, month, day), WEEKDAYS[wd][0] if wd < 7 else str(wd),
            text_of(shop), text_of(machine), str(inv), str(exch), str(bal), text_of(event),
            time_text(sh, sm), time_text(eh, em), count_text(big), count_text(reg),
            count_text(streak), count_text(punk), str(coins), str(best_ok), str(best_hot),
            text_of(played), text_of(suspect), text_of(blunder), ev, text_of(memo1),
            text_of(memo2), str(spins) if 1 <= spins <= 99999 else '',
            'V%016X' % vid if vid else 'F%016X' % fingerprint(record)]


def write_atomically(path, fill, mode, **kw):
    temp = path + '.peer-new'
    with open(temp, mode, **kw) as f:
        fill(f)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temp, path)


def export(ledger, out):
    with open(ledger, 'rb') as f:
        data = f.read()
    whole = len(data) // RECORD.size * RECORD.size

    def fill(f):
        w = csv.writer(f, lineterminator='\r\n')
        w.writerow(COLUMNS)
        w.writerows(row_of(RECORD.unpack_from(data, i), data[i:i + RECORD.size])
                    for i in range(0, whole, RECORD.size))
    write_atomically(out, fill, 'w', encoding='utf-8-sig', newline='')


class Refused(Exception):
    pass


def digits(s):
    return s.isascii() and s.isdigit()


def integer(s, lo=-999999, hi=9999999):
    s = s.strip(' \t')
    body = s[1:] if s.startswith('-') else s
    if not digits(body) or len(body) > 10:
        raise Refused(s)
    v = int(s)
    if v < lo or v > hi:
        raise Refused(s)
    return v


def sjis_text(s, limit):
    if any(ord(c) < 0x20 or c == '\x7f' for c in s):
        raise Refused(s)
    b = s.replace('¥', '\\').encode('cp932')
    if len(b) > limit:
        raise Refused(s)
    return b


def days_in(y, m):
    if m == 2:
        return 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28
    return [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]


def time_of(s):
    s = s.strip(' \t')
    if s == '' or s == '--:--':
        return NONE16, NONE16
    h, _, m = s.partition(':')
    hour = NONE16 if h == '--' else int(h)
    step = NONE16 if m == '--' else int(m) // 5
    if hour != NONE16 and not 0 <= hour <= 23 or step != NONE16 and not 0 <= step <= 11:
        raise Refused(s)
    return hour, step


def count_of(s):
    s = s.strip(' \t')
    if s == '':
        return -1
    if not digits(s) or len(s) > 2:
        raise Refused(s)
    return int(s)


def record_of(row, at):
    def cell(name):
        i = at[name]
        return row[i] if i >= 0 else ''
    date = cell('日付').strip(' \t')
    sep = date[4:5]
    y, m, d = (int(p) for p in date.split(sep))
    if not 1990 <= y <= 2107 or not 1 <= m <= 12 or not 1 <= d <= days_in(y, m):
        raise Refused(date)
    wd = datetime.date(y, m, d).isoweekday() % 7  # the date's weekday, whatever 曜日 says
    shop = sjis_text(cell('店名'), 63)
    machine = sjis_text(cell('台名'), 63)
    if not shop or not machine:
        raise Refused('name')
    inv = integer(cell('投資額'))
    exch = integer(cell('換金額'))
    bal_text = cell('収支額').strip(' \t')
    if bal_text and integer(bal_text, -2**40, 2**40) != exch - inv:
        raise Refused(bal_text)
    sh, sm = time_of(cell('開始'))
    eh, em = time_of(cell('終了'))
    money = [integer(cell(c)) if cell(c).strip(' \t') else 0
             for c in ('交換コイン枚数', '今日一番ＯＫ出た台', '今日一番きてた台')]
    ev_text = cell('評価').strip(' \t')
    evaluation = PHRASES.index(ev_text) if ev_text else -1
    memo1 = sjis_text(cell('メモ1'), 59)
    memo2 = sjis_text(cell('メモ2'), 59)
    if len(memo1) + len(memo2) > 116:
        raise Refused('memo')
    spins_text = cell('総回転数').strip(' \t')
    if spins_text and (not digits(spins_text) or len(spins_text) > 5):
        raise Refused(spins_text)
    return RECORD.pack(y, m, d, wd, shop, machine, inv, exch, exch - inv, sjis_text(cell('イベント等'), 63),
                       sh, sm, 0, eh, em, 0, count_of(cell('ＢＩＧ回数')), count_of(cell('ＲＥＧ回数')),
                       count_of(cell('連ちゃん数')), count_of(cell('パンク回数')), *money,
                       sjis_text(cell('プレイした台番号'), 30), sjis_text(cell('あやしい台番号'), 30),
                       sjis_text(cell('やっちまった回数'), 30), evaluation, memo1, memo2, 0,
                       int(spins_text) if spins_text else 0, visit_id(cell('来店ID')), b'')


def visit_id(text):
    text = text.strip(' \t')
    return int(text[1:], 16) if text[:1] in ('V', 'v') else 0


def visit_key(record):
    # Every field, not the file position, the reserved bytes or what lies
    # after a text's end.
    v = list(RECORD.unpack(record))
    for i in (4, 5, 9, 23, 24, 25, 27, 28):
        v[i] = v[i].split(b'\0', 1)[0]
    v[3] = v[12] = v[15] = v[29] = v[31] = 0
    v[30] = v[30] if 1 <= v[30] <= 99999 else 0
    v[32] = b''
    return tuple(v)


def import_(path, ledger):
    with open(path, encoding='utf-8-sig', newline='') as f:
        rows = csv.reader(f)
        return import_rows(next(rows), rows, ledger)


def import_rows(header, rows, ledger):
    """Checks the rows of texts under header and appends the new ones to the ledger."""
    at = {name: (header.index(name) if name in header else -1) for name in COLUMNS}
    records = [record_of(row, at) for row in rows]
    try:
        with open(ledger, 'rb') as f:
            old = f.read()
    except FileNotFoundError:
        old = b''
    whole = len(old) // RECORD.size * RECORD.size
    present = {}
    for i in range(0, whole, RECORD.size):
        k = visit_key(old[i:i + RECORD.size])
        present[k] = present.get(k, 0) + 1
    added = []
    for r in records:
        if present:
            k = visit_key(r)
            if present.get(k, 0) > 0:
                present[k] -= 1
                continue
        added.append(r)
    if added:
        write_atomically(ledger, lambda f: (f.write(old[:whole]), f.write(b''.join(added))), 'wb')
    return len(added)


def run(export, import_):
    """The command line of a peer: KIND SOURCE TARGET [--repeat N] [--fresh];
    prints the median CPU milliseconds of the runs."""
    args = sys.argv[1:]
    repeat = 1
    if '--repeat' in args:
        i = args.index('--repeat')
        repeat = int(args[i + 1])
        del args[i:i + 2]
    fresh = '--fresh' in args
    if fresh:
        args.remove('--fresh')
    kind, source, target = args
    times = []
    for _ in range(repeat):
        if fresh and os.path.exists(target):
            os.remove(target)
        start = time.process_time()
        if kind == 'export':
            export(source, target)
        else:
            import_(source, target)
        times.append((time.process_time() - start) * 1000.0)
    print('%.3f' % statistics.median(times))


def main():
    run(export, import_)


if __name__ == '__main__':
    main()
