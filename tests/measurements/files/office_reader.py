"""Re-opens a spreadsheet written by the transfers with the readers a user's tools rely on
(openpyxl for .xlsx, odfpy for .ods) and prints what it holds as JSON: per sheet its cells
(value, kind, bold, fill, centring, number format), merged ranges, subscripts and charts.

With --serve it reads the paths given one a line on its input, and answers each on one line
(with "error" and no sheets when the file does not open): a test that re-opens many files pays
for Python and the readers' imports once."""
import json
import re
import sys
import traceback
import zipfile


def xlsx(path):
    import openpyxl
    from openpyxl.chartsheet import Chartsheet

    # Subscripts: openpyxl of this release does not keep rich text, so the shared strings are
    # read as stored.
    subs = {}
    with zipfile.ZipFile(path) as z:
        if "xl/sharedStrings.xml" in z.namelist():
            xml = z.read("xl/sharedStrings.xml").decode("utf-8")
            for si in re.findall(r"<si>(.*?)</si>", xml, re.S):
                runs = re.findall(r"<r>(.*?)</r>", si, re.S)
                if not runs:
                    continue
                text = ""
                first_sub = -1
                for r in runs:
                    t = "".join(re.findall(r"<t[^>]*>(.*?)</t>", r, re.S))
                    if 'vertAlign val="subscript"' in r and first_sub < 0:
                        first_sub = len(text)
                    text += t
                subs[text] = first_sub
    wb = openpyxl.load_workbook(path)
    out = []
    for name in wb.sheetnames:
        ws = wb[name]
        if isinstance(ws, Chartsheet):
            charts = []
            for c in ws._charts:
                kind = type(c).__name__
                series = []
                for s in c.series:
                    def ref(r):
                        if r is None:
                            return None
                        if getattr(r, "numRef", None) is not None:
                            return r.numRef.f
                        if getattr(r, "strRef", None) is not None:
                            return r.strRef.f
                        return None
                    x = ref(getattr(s, "xVal", None)) or ref(getattr(s, "cat", None))
                    y = ref(getattr(s, "yVal", None)) or ref(getattr(s, "val", None))
                    n = s.tx.strRef.f if s.tx is not None and s.tx.strRef is not None else None
                    series.append({"x": x, "y": y, "name": n})
                log = c.x_axis.scaling.logBase if c.x_axis is not None and c.x_axis.scaling is not None else None
                charts.append({
                    "type": kind,
                    "style": getattr(c, "scatterStyle", None) if kind == "ScatterChart" else getattr(c, "type", None),
                    "series": series,
                    "logx": log,
                    "xmin": c.x_axis.scaling.min if c.x_axis.scaling is not None else None,
                    "xmax": c.x_axis.scaling.max if c.x_axis.scaling is not None else None,
                    "legend": c.legend is not None,
                    "gap": getattr(c, "gapWidth", None),
                })
            out.append({"name": name, "chart": True, "charts": charts})
            continue
        cells = {}
        for row in ws.iter_rows():
            for cell in row:
                fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.fill_type == "solid" else None
                if cell.value is None and fill is None:
                    continue
                v = cell.value
                cells[cell.coordinate] = {
                    "v": v,
                    "k": "s" if isinstance(v, str) else ("n" if v is not None else "e"),
                    "bold": bool(cell.font.b),
                    "fill": fill[-6:].upper() if isinstance(fill, str) else None,
                    "center": cell.alignment.horizontal == "center",
                    "fmt": cell.number_format,
                    "sub": subs.get(v, -1) if isinstance(v, str) else -1,
                }
        out.append({"name": name, "chart": False, "cells": cells,
                    "merges": sorted(str(r) for r in ws.merged_cells.ranges)})
    return out


def column_letters(n):
    s = ""
    n += 1
    while n > 0:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def ods(path):
    from odf import teletype
    from odf.namespaces import FONS, STYLENS, TABLENS
    from odf.opendocument import load
    from odf.style import Style
    from odf.table import Table

    doc = load(path)
    styles = {}
    for s in doc.automaticstyles.getElementsByType(Style):
        p = {"fill": None, "bold": False, "center": False, "fmt": s.getAttrNS(STYLENS, "data-style-name")}
        for child in s.childNodes:
            bg = child.attributes.get((FONS, "background-color"))
            if bg:
                p["fill"] = bg.lstrip("#").upper()
            if child.attributes.get((FONS, "font-weight")) == "bold":
                p["bold"] = True
            if child.attributes.get((FONS, "text-align")) == "center":
                p["center"] = True
        styles[s.getAttrNS(STYLENS, "name")] = p
    out = []
    for t in doc.spreadsheet.getElementsByType(Table):
        cells = {}
        merges = []
        r = 0
        for row in t.childNodes:
            if row.qname[1] != "table-row":
                continue
            c = 0
            for cell in row.childNodes:
                rep = int(cell.attributes.get((TABLENS, "number-columns-repeated"), "1"))
                if cell.qname[1] == "table-cell":
                    st = styles.get(cell.attributes.get((TABLENS, "style-name")), None)
                    vt = cell.attributes.get(("urn:oasis:names:tc:opendocument:xmlns:office:1.0", "value-type"))
                    span_c = int(cell.attributes.get((TABLENS, "number-columns-spanned"), "1"))
                    span_r = int(cell.attributes.get((TABLENS, "number-rows-spanned"), "1"))
                    if span_c > 1 or span_r > 1:
                        merges.append("%s%d:%s%d" % (column_letters(c), r + 1, column_letters(c + span_c - 1), r + span_r))
                    for k in range(rep):
                        if vt is None and st is None:
                            continue
                        v = None
                        if vt == "float":
                            v = float(cell.attributes.get(("urn:oasis:names:tc:opendocument:xmlns:office:1.0", "value")))
                        elif vt == "string":
                            v = teletype.extractText(cell)
                        cells["%s%d" % (column_letters(c + k), r + 1)] = {
                            "v": v,
                            "k": "s" if vt == "string" else ("n" if vt == "float" else "e"),
                            "bold": bool(st and st["bold"]),
                            "fill": st["fill"] if st else None,
                            "center": bool(st and st["center"]),
                            "fmt": st["fmt"] if st else None,
                            "sub": -1,
                        }
                c += rep
            r += 1
        out.append({"name": t.getAttrNS(TABLENS, "name"), "chart": False, "cells": cells, "merges": sorted(merges)})
    return out


def read(path):
    return xlsx(path) if path.endswith(".xlsx") else ods(path)


def serve():
    for line in sys.stdin:
        path = line.rstrip("\n")
        try:
            answer = {"sheets": read(path)}
        except Exception:  # the file is reported, the next ones are still read
            answer = {"sheets": [], "error": traceback.format_exc()}
        sys.stdout.write(json.dumps(answer, ensure_ascii=False) + "\n")
        sys.stdout.flush()


def main():
    if sys.argv[1] == "--serve":
        serve()
        return
    sheets = read(sys.argv[1])
    # One write: the encoder's pieces written one by one would each be a system call on an
    # unbuffered output (PYTHONUNBUFFERED), a large file's cells several hundred thousand.
    sys.stdout.write(json.dumps({"sheets": sheets}, ensure_ascii=False))


main()
