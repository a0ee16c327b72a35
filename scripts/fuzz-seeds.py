#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora to fuzz/corpus/<fuzzer>/: a few small valid inputs each, so a short fuzzing run
starts from inputs that reach deep into the decoders instead of from nothing.

    python3 scripts/fuzz-seeds.py [BUILD_DIR]

The model envelopes are real answers of the sample back end (BUILD_DIR/bin/vesk_backend, default build/dev), cut
down to two rows; everything else is made here. Run it again when the formats change; the seeds are committed.
"""
import json
import os
import pathlib
import signal
import struct
import subprocess
import sys
import urllib.request
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def write(fuzzer, name, data):
    directory = CORPUS / fuzzer
    directory.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    (directory / name).write_bytes(data)


def compact(document):
    return json.dumps(document, separators=(",", ":"), ensure_ascii=False)


# ------------------------------------------------------------------------------------------------ model envelopes


def shortened(value):
    """The answer with every list cut to its first two entries, so a seed stays small."""
    if isinstance(value, list):
        return [shortened(v) for v in value[:2]]
    if isinstance(value, dict):
        return {k: shortened(v) for k, v in value.items()}
    return value


def model_seeds(build_dir):
    program = build_dir / "bin" / "vesk_backend"
    if not program.exists():
        sys.exit(f"fuzz-seeds: build {program} first (the vesk_backend target)")
    backend = subprocess.Popen([str(program), "--seed", "7"], stdout=subprocess.PIPE, text=True)
    try:
        base_url = token = None
        for line in backend.stdout:
            key, _, value = line.strip().partition(":")
            if key == "base URL":
                base_url = value.strip()
            elif key == "token":
                token = value.strip()
            if base_url and token:
                break
        targets = {
            "transactions": "/v1/transaction",
            "categories": "/v1/txncategory",
            "category_spend": "/v1/category/spend",
            "brand_spend": "/v1/brand/spend",
            "cashflow": "/v1/cashflow",
            "budget_summary": "/v1/budget",
            "category_budgets": "/v1/budget/category",
            "goals": "/v1/goal",
            "savings": "/v1/savings",
        }
        for name, target in targets.items():
            request = urllib.request.Request(base_url + target, headers={"Authorization": "Bearer " + token})
            with urllib.request.urlopen(request, timeout=30) as answer:
                envelope = json.load(answer)
            write("model_decode_fuzz", name + ".json", compact(shortened(envelope)))
        # One row on its own, as the detail's answers carry it.
        with urllib.request.urlopen(
            urllib.request.Request(base_url + "/v1/transaction", headers={"Authorization": "Bearer " + token}),
            timeout=30,
        ) as answer:
            envelope = json.load(answer)
        write("model_decode_fuzz", "transaction.json", compact({"data": envelope["data"][0], "message": "ok"}))
    finally:
        backend.send_signal(signal.SIGTERM)
        backend.wait(timeout=30)


# ------------------------------------------------------------------------------------------------ config assets


def config_seeds():
    document = json.loads((ROOT / "VeskSDK" / "resources" / "VeskConfig.json").read_text())
    write("config_asset_fuzz", "kit_default.json", compact(document))
    without_components = dict(document, **{"component-specific": {}})
    write("config_asset_fuzz", "no_component_sections.json", compact(without_components))


# ------------------------------------------------------------------------------------------------ keyed archives


def varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def text(value):
    data = value.encode()
    return varint(len(data)) + data


def archived(value):
    if value is None:
        return b"\x00"
    if isinstance(value, bool):
        return b"\x04" if value else b"\x03"
    if isinstance(value, int):
        return b"\x01" + varint(((value << 1) ^ (value >> 63)) & 0xFFFFFFFFFFFFFFFF)
    if isinstance(value, float):
        return b"\x02" + struct.pack("<d", value)
    if isinstance(value, str):
        return b"\x05" + text(value)
    if isinstance(value, bytes):
        return b"\x06" + varint(len(value)) + value
    class_name, members = value
    out = b"\x07" + text(class_name) + varint(len(members))
    for key, member in members.items():
        out += text(key) + archived(member)
    return out


def archive(root):
    return b"VKAR\x01" + archived(root)


def archive_seeds():
    latin = ("LocaleFont", {"regular": "Latin", "bold": "Latin-B"})
    arabic = ("LocaleFont", {"regular": "Arabic"})
    write("keyed_archive_fuzz", "font_config.vkar", archive(("FontConfig", {"latin": latin, "arabic": arabic})))
    write("keyed_archive_fuzz", "button_theme.vkar", archive(("ButtonTheme", {"type": "bevel"})))
    write(
        "keyed_archive_fuzz",
        "every_kind.vkar",
        archive(("A", {"a": -42, "b": 2.5, "k": True, "type": "text", "": None, "veskConfigData": b"{}",
                       "latin": ("A", {"a": 1, "k": False})})),
    )


# ------------------------------------------------------------------------------------------------ images


def png(width, height, color_type, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def jpeg(blocks_wide):
    """A grey baseline JPEG of 8 x (8 * blocks_wide) pixels, every block at the middle grey. Its two Huffman tables
    hold one code each ("0": no DC change, end of block), so each block is two bits of scan data."""
    def segment(marker, data):
        return marker + struct.pack(">H", len(data) + 2) + data

    quantization = segment(b"\xff\xdb", b"\x00" + bytes([1] * 64))
    frame = segment(b"\xff\xc0", struct.pack(">BHHB", 8, 8, 8 * blocks_wide, 1) + b"\x01\x11\x00")
    one_code = bytes([1] + [0] * 15) + b"\x00"
    tables = segment(b"\xff\xc4", b"\x00" + one_code + b"\x10" + one_code)
    scan = segment(b"\xff\xda", b"\x01\x01\x00\x00\x3f\x00")
    bits = "00" * blocks_wide
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return b"\xff\xd8" + quantization + frame + tables + scan + data + b"\xff\xd9"


SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
       '<circle cx="12" cy="12" r="9" fill="#1e88e5"/><path d="M7 12h10" stroke="#fff" stroke-width="2"/></svg>')


def image_seeds():
    red_dot = png(1, 1, 6, [b"\xff\x00\x00\xff"])
    grey_square = png(4, 4, 0, [bytes([i * 60 + j * 10 for j in range(4)]) for i in range(4)])
    pictures = {"dot.png": red_dot, "grey.png": grey_square, "grey.jpg": jpeg(1), "wide.jpg": jpeg(2),
                "icon.svg": SVG.encode()}
    for name, data in pictures.items():
        write("image_decode_fuzz", name, data)
    # The fuzzer's first byte also picks a decoder for the rest: one seed per decoder.
    for selector, name in enumerate(["dot.png", "grey.jpg", "icon.svg", "icon.svg"]):
        write("image_decode_fuzz", f"decoder{selector}_{name}", bytes([selector]) + pictures[name])


if __name__ == "__main__":
    build_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "dev"
    config_seeds()
    archive_seeds()
    image_seeds()
    model_seeds(build_dir if build_dir.is_absolute() else pathlib.Path(os.getcwd()) / build_dir)
    for directory in sorted(CORPUS.iterdir()):
        files = sorted(directory.iterdir())
        print(f"{directory.relative_to(ROOT)}: {len(files)} seeds, {sum(f.stat().st_size for f in files)} bytes")
