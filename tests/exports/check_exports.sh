#!/usr/bin/env bash
# check_exports.sh PLUGIN: the plug-in exports exactly REALPluginMain and links
# against nothing but the system's own libraries.
set -euo pipefail
f=$1
fail() { echo "FAIL $f: $*"; exit 1; }
case "$f" in
*.dll)
  dump=$(i686-w64-mingw32-objdump -p "$f")
  exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{on=1;next} on&&/^[ \t]*\[/{print $NF;next} on{on=0}' <<<"$dump")
  [ "$exports" = "REALPluginMain" ] || fail "exports: ${exports//$'\n'/ }"
  imports=$(awk '/DLL Name:/{print toupper($3)}' <<<"$dump" | sort -u)
  for dll in $imports; do
    case "$dll" in
      KERNEL32.DLL|USER32.DLL|GDI32.DLL|MSVCRT.DLL|ADVAPI32.DLL|API-MS-WIN-*) ;;
      *) fail "imports $dll" ;;
    esac
  done
  ;;
*)
  exports=$(nm -D --defined-only "$f" | awk '{print $NF}')
  [ "$exports" = "REALPluginMain" ] || fail "exports: ${exports//$'\n'/ }"
  for lib in $(readelf -d "$f" | awk '/NEEDED/{gsub(/[\[\]]/,"",$NF); print $NF}'); do
    case "$lib" in
      libc.so.*|libm.so.*|libgcc_s.so.*|libstdc++.so.*|ld-linux*|libasan.so.*|libubsan.so.*|libvellwin32.so) ;;
      *) fail "needs $lib" ;;
    esac
  done
  undefined=$(nm -D --undefined-only "$f" | awk '{print $NF}' | grep -E '^(REAL|Plugin|Runtime|graphics|get|new|lock|unlock)' || true)
  [ -z "$undefined" ] || fail "links host entries directly: $undefined"
  ;;
esac
echo "ok $f: exports REALPluginMain only"
