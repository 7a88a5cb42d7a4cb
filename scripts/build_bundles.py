#!/usr/bin/env python3
"""Builds the shipped asset bundles in resources/ from the project's own resources.

For each character of the catalogue: a bundle named after it (its main template, its model
settings, its title texts from the English strings, a settings asset taken from
resources/) and an idle-set bundle. The model settings name the body and head
meshes and the menu clips (name and length in seconds, looping or not) that the
game makes the model item's root from. Each also gets the bundle of its first
outfit ("<name>_0": the outfit template and its settings, the body material's
texture and shader). Bundle and asset names are lower-case, as the factories ask
for them. Writes, under resources/:
  AssetBundles/<name>.bytes              the archive as a signed compressed block
  AssetBundleManifests/<os>/*.json       shipped and downloadable versions
  Info/AssetBundleMappings.json          which bundles each character needs
  Info/AssetBundleRelease.json           the bundles' version, the program's version they
                                         shipped with, and each archive's SHA-256
A data folder keeps its cached bundles and its bundle versions until the program's
version changes, so new content must come with a higher VERSION and a new program
version (kBundleVersion, platform/deviceutility/DeviceUtilitySimulated.h) together:
the script refuses to write anything when they were not raised.
The archive layout is the engine's (engine/resources/AssetBundle.h); the signed block is
the storage's (storage/util/CompressionExtensions.h). Output is deterministic, so
running it again changes nothing unless the inputs changed.
"""
import hashlib
import json
import re
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources"
SIGNATURE = b"aowrad_fwaveue"
VERSION = 2
# The first characters given bundles; every other character of the catalogue follows
# in the catalogue's order (a character's settings asset follows its place).
FIRST_CHARACTERS = ["dusk", "rivet", "slick"]
TEMPLATE, TEXT, SETTINGS = 0, 1, 2


def archive(assets):
    out = bytearray(b"RBND")
    out += struct.pack("<II", 1, len(assets))
    for name, kind, content in assets:
        packed = zlib.compress(content, 9)
        compressed = len(packed) < len(content)
        stored = packed if compressed else content
        encoded = name.encode()
        out += struct.pack("<BH", kind, len(encoded)) + encoded
        out += struct.pack("<BII", 1 if compressed else 0, len(stored), len(content))
        out += hashlib.sha256(content).digest() + stored
    return bytes(out)


def signed_block(data):
    prefix = bytearray()
    n = len(SIGNATURE)
    while True:
        group = n & 0x7F
        n >>= 7
        prefix.append(group | 0x80 if n else group)
        if not n:
            break
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    return bytes(prefix) + SIGNATURE + struct.pack("<i", len(data)) + body


def template(name, children):
    return json.dumps({"name": name, "children": [{"name": c} for c in children]}, sort_keys=True).encode()


def model(name):
    def clip(kind, seconds, loop=False):
        entry = {"name": name + "_" + kind, "seconds": seconds}
        if loop:
            entry["loop"] = True
        return entry
    return json.dumps({
        "mainMesh": name + "_mesh",
        "headMesh": name + "_head",
        "eyeMaterialId": 1,
        "breath": clip("breath", 2.0, True),
        "scrollbarPose": clip("scrollbarPose", 1.0),
        "eventScreenPose": clip("eventScreenPose", 1.0),
        "nameEventScreenIdle": clip("nameEventScreenIdle", 2.0, True),
        "useCustomEventScreenIdle": True,
    }, sort_keys=True).encode()


def outfit(name):
    return json.dumps({"mainMaterial": {"texture": name + "_body", "shader": "Default"}}, sort_keys=True).encode()


def character_ids():
    """The member names of the character ids, as the catalogue declares them."""
    text = (ROOT / "progression/records/Characters.h").read_text()
    body = text[text.index("enum class CharacterId"):]
    body = body[body.index("{") + 1:body.index("}")]
    return re.findall(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=", body, re.M)


def program_version():
    """The version the program reports, as the device bridge declares it."""
    text = (ROOT / "platform/deviceutility/DeviceUtilitySimulated.h").read_text()
    return re.search(r'kBundleVersion = "([0-9.]+)"', text).group(1)


def release_problem(record, digests, program):
    """Why these bundles may not ship over the last release's record, or None."""
    if record is None:
        return None
    released = record["bundleVersion"]
    if VERSION < released:
        return "VERSION %d is below the released %d" % (VERSION, released)
    if VERSION == released:
        changed = sorted({name for name, _ in set(digests.items()) ^ set(record["bundles"].items())})
        if changed:
            return ("the bundles changed (%s) under the released version %d: raise VERSION and the program's "
                    "version together" % (", ".join(changed[:5]), VERSION))
        return None
    if program == record["programVersion"]:
        return ("VERSION rose to %d but the program's version is still %s: a data folder keeps its bundle "
                "versions until it changes, so raise it too" % (VERSION, program))
    return None


def main():
    strings = json.loads((RESOURCES / "Tessal/LocalizationManager/text/en_locale.json").read_text(encoding="utf-8"))
    tips = {k: v for k, v in sorted(strings.items()) if k.startswith("LOADING_TIP_")}
    settings = sorted((RESOURCES).glob("*StateSettings.json"))
    bundles = {}
    mappings = []
    characters = FIRST_CHARACTERS + [c for c in character_ids() if c not in FIRST_CHARACTERS]
    for index, character in enumerate(characters):
        titles = {k: v for k, v in sorted(strings.items()) if re.search(r"(^|_)%s(_|$)" % character.upper(), k)} or tips
        state = settings[index % len(settings)]
        name = character.lower()
        bundles[name] = archive([
            (name, TEMPLATE, template(name, [name + "_mesh", name + "_rig"])),
            (name + "_model", SETTINGS, model(name)),
            (name + "_texts", TEXT, json.dumps(titles, sort_keys=True, ensure_ascii=False).encode()),
            (name + "_settings", SETTINGS, state.read_bytes()),
        ])
        idles = name + "_idles"
        bundles[idles] = archive([
            (idles, TEMPLATE, template(idles, [idles + "_%d" % i for i in range(3)])),
            (idles + "_tips", TEXT, json.dumps(tips, sort_keys=True, ensure_ascii=False).encode()),
        ])
        first = name + "_0"
        bundles[first] = archive([
            (first, TEMPLATE, template(first, [first + "_props"])),
            (first + "_outfit", SETTINGS, outfit(first)),
        ])
        mappings.append({"character": character, "defaults": [name, idles], "outfits": [[first]]})

    digests = {name: hashlib.sha256(data).hexdigest() for name, data in sorted(bundles.items())}
    program = program_version()
    release = RESOURCES / "Info/AssetBundleRelease.json"
    record = json.loads(release.read_text()) if release.exists() else None
    problem = release_problem(record, digests, program)
    if problem:
        print("build_bundles: " + problem + "; nothing written", file=sys.stderr)
        return 1
    if record is not None and record["bundleVersion"] == VERSION:
        program = record["programVersion"]  # the program moved on alone: the bundles' release stays
    (RESOURCES / "AssetBundles").mkdir(exist_ok=True)
    for name, data in bundles.items():
        (RESOURCES / "AssetBundles" / (name + ".bytes")).write_bytes(signed_block(data))
    shipped = json.dumps({name: VERSION for name in bundles}, indent=2, sort_keys=True) + "\n"
    for os_folder in ("android", "ios"):
        folder = RESOURCES / "AssetBundleManifests" / os_folder
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "ShippedAssetBundlesManifest.json").write_text(shipped)
        (folder / "DownloadableAssetBundlesManifest.json").write_text("{}\n")
    (RESOURCES / "Info").mkdir(exist_ok=True)
    (RESOURCES / "Info/AssetBundleMappings.json").write_text(json.dumps(mappings, indent=2) + "\n")
    release.write_text(json.dumps({"bundleVersion": VERSION, "programVersion": program, "bundles": digests},
                                  indent=2, sort_keys=True) + "\n")
    print("built %d bundles" % len(bundles))
    return 0


if __name__ == "__main__":
    sys.exit(main())
