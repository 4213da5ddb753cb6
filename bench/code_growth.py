#!/usr/bin/env python3
"""Code size of each game component in the web build (a benchmark, not a test).

Links the web game again without one component registered at a time (the linker then
drops that component's code), and once without any, and prints what each costs in
js + wasm after brotli (quality 11). Reuses build-web's objects and its own link command,
so run it after `cmake --preset web && cmake --build build-web`.
    bench/code_growth.py [--jobs N]
"""
import argparse
import concurrent.futures
import pathlib
import re
import shlex
import shutil
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build-web"
REGISTER = ROOT / "app/core/RegisterGame.cpp"


def brotli_size(path):
    return len(subprocess.run(["brotli", "-q", "11", "-c", str(path)], check=True,
                              capture_output=True).stdout)


def commands():
    out = subprocess.run(["ninja", "-C", str(BUILD), "-t", "commands", "three-spells-web"],
                         check=True, capture_output=True, text=True).stdout.splitlines()
    compile_cmd = next(c for c in out if c.endswith("/app/core/RegisterGame.cpp"))
    link_cmd = next(c for c in reversed(out) if "-o site/three-spells.js" in c)
    return compile_cmd, link_cmd


def link_without(omit, compile_cmd, link_cmd, work):
    """js + wasm brotli bytes of the game with the components in `omit` unregistered."""
    d = pathlib.Path(tempfile.mkdtemp(dir=work))
    source = REGISTER.read_text()
    for name in omit:
        source = source.replace(f"  registry.Add<{name}>();\n", "")
    (d / "RegisterGame.cpp").write_text(source)
    obj = d / "RegisterGame.cpp.o"
    cmd = re.sub(r" -MD -MT \S+ -MF \S+", "", compile_cmd)
    cmd = re.sub(r" -o \S+ -c \S+$", f" -o {obj} -c {d / 'RegisterGame.cpp'}", cmd)
    subprocess.run(cmd, shell=True, check=True, cwd=BUILD)
    lib = d / "libts_app_core.a"
    shutil.copy(BUILD / "libts_app_core.a", lib)
    subprocess.run(["emar", "r", str(lib), str(obj)], check=True)
    js = d / "out.js"
    cmd = link_cmd.replace("-o site/three-spells.js", f"-o {js}")
    cmd = cmd.replace(" libts_app_core.a ", f" {lib} ")
    cmd = cmd.replace(str(BUILD / "site/three-spells.wasm"), str(d / "out.wasm"))
    cmd = cmd.replace(str(BUILD / "site/three-spells.js"), str(js))
    subprocess.run(cmd, shell=True, check=True, cwd=BUILD, capture_output=True)
    return brotli_size(js) + brotli_size(d / "out.wasm")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    names = re.findall(r"registry\.Add<(\w+)>\(\);", REGISTER.read_text())
    compile_cmd, link_cmd = commands()
    work = BUILD / "code-growth"
    work.mkdir(exist_ok=True)
    variants = [[]] + [[n] for n in names] + [names]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        sizes = list(pool.map(lambda v: link_without(v, compile_cmd, link_cmd, work), variants))
    shutil.rmtree(work)
    full, each, none = sizes[0], sizes[1:-1], sizes[-1]
    kb = lambda n: f"{n / 1000:.1f} KB"
    print(f"Web code (js + wasm, brotli 11): {kb(full)} with all {len(names)} game components")
    for name, size in sorted(zip(names, each), key=lambda p: size_key(full, p)):
        print(f"  {kb(full - size):>8}  {name}")
    print(f"  {kb(full - none):>8}  all {len(names)} together (shared code counted once);"
          f" mean {kb((full - none) / len(names))} per component")
    print(f"  {kb(none):>8}  engine, renderer and page without any game component")


def size_key(full, pair):
    return -(full - pair[1])


if __name__ == "__main__":
    main()
