#!/usr/bin/python3
"""An outside client of the program's workbooks, with openpyxl.

  workbook_client.py read BOOK    prints the sheet as openpyxl sees it:
      sheet<TAB>name<TAB>frozen<TAB>filter      once
      row<TAB>column<TAB>type<TAB>value<TAB>number format   per cell with a value
  (type: str, int, float, date, time, datetime, bool; a date as YYYY-MM-DD, a
  time as HH:MM)
  workbook_client.py write BOOK   writes visits with dates, times, numbers and
      texts as a spreadsheet user would type them, on the second sheet
"""
import datetime
import sys

import openpyxl


def kind(value):
    if isinstance(value, bool):
        return "bool", str(value)
    if isinstance(value, datetime.datetime):
        return "datetime", value.strftime("%Y-%m-%d %H:%M")
    if isinstance(value, datetime.date):
        return "date", value.strftime("%Y-%m-%d")
    if isinstance(value, datetime.time):
        return "time", value.strftime("%H:%M")
    if isinstance(value, int):
        return "int", str(value)
    if isinstance(value, float):
        return "float", repr(value)
    return "str", value


def read(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    out = sys.stdout
    out.write("sheet\t%s\t%s\t%s\n" % (sheet.title, sheet.freeze_panes, sheet.auto_filter.ref))
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            # openpyxl gives a datetime for every date cell, and for 00:00 in a time cell.
            if isinstance(value, datetime.datetime) and cell.number_format == "yyyy/mm/dd":
                value = value.date()
            elif isinstance(value, datetime.datetime) and cell.number_format == "h:mm":
                value = value.time()
            t, text = kind(value)
            out.write("%d\t%d\t%s\t%s\t%s\n" % (cell.row, cell.column, t, text, cell.number_format))


def write(path):
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = "メモ"
    notes["A1"] = "このブックは手で作りました"
    sheet = book.create_sheet("2026年")
    sheet.append(["日付", "曜日", "店名", "台名", "投資額", "換金額", "収支額", "開始", "終了",
                  "ＢＩＧ回数", "プレイした台番号", "メモ1", "総回転数"])
    sheet.append([datetime.date(2026, 3, 1), "日", "港ホール", "北斗", 10000, 25000, 15000,
                  datetime.time(9, 5), datetime.time(22, 30), 3, "202,115,295", "0123", 1234])
    # A date typed with a time of midnight, a loss, and empty cells.
    sheet.append([datetime.datetime(2026, 3, 2), None, "海", "=1+1", 30000, 0, -30000,
                  None, None, None, "0001", "1E10", None])
    # A text cell that looks like a formula stays text in the file.
    sheet["D3"].data_type = "s"
    book.save(path)


if __name__ == "__main__":
    {"read": read, "write": write}[sys.argv[1]](sys.argv[2])
