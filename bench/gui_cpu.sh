#!/bin/bash
# Whole-process CPU of the Lumaplot GUI under Xvfb, as a share of one core:
#   busy: a plot of 4096 one-channel lights (every channel of the 8 ports) while
#         lumaplot-cli sends a ramp on all 8 port addresses at 44 frames a second;
#   rest: a plot of 20000 lights with no input at all.
# Everything runs inside a network namespace of its own (needs root), with loopback
# and a pair of links that both end inside it, on a private X display; nothing
# leaves the machine.
#
#   bench/gui_cpu.sh BUILD_DIR [SECONDS [busy|rest]]    e.g. bench/gui_cpu.sh build 30
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-30}
only=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
# GUI_CPU_NETNS and GUI_CPU_DISPLAY choose the namespace and the X display.
netns=${GUI_CPU_NETNS:-lumaplot-cpu-bench}
display=${GUI_CPU_DISPLAY:-:$((90 + RANDOM % 9))}

made_netns=""
xvfb=""
gui=""
work=$(mktemp -d)
cleanup() {
  if [ -n "$gui" ]; then kill "$gui" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
  if [ -n "$made_netns" ]; then ip netns delete "$netns" 2>/dev/null || true; fi
}
trap cleanup EXIT
if ! ip netns list | grep -qw "$netns"; then
  ip netns add "$netns"
  made_netns=1
fi
ip netns exec "$netns" ip link set lo up
# The program listens on an Art-Net address (2.x.x.x), on a pair of links that both
# end in the namespace: with another address a start-up warning would sit over the
# page while it is measured.
if ! ip netns exec "$netns" ip link show lumaplot0 >/dev/null 2>&1; then
  ip netns exec "$netns" ip link add lumaplot0 type veth peer name lumaplot1
  ip netns exec "$netns" ip addr add 2.0.0.1/8 brd + dev lumaplot0
  ip netns exec "$netns" ip link set lumaplot1 up
  ip netns exec "$netns" ip link set lumaplot0 up
fi
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# A plot of `count` dimmers on a grid, patched to channels 1.. in turn (0 = none),
# level and channel shown, in the stage file's own encoding.
make_plot() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import sys
path, count, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
per_row = (width - 20) // 30
rows = ["[LightData]"]
for i in range(count):
    x = 10 + (i % per_row) * 30
    y = 20 + ((i // per_row) * 44) % (height - 40)
    rows.append(f"{i % 4096 + 1},{x},{y},0,0x1fffffff,PAR ディマー,0x00000006,")
rows += ["[TextData]", "[LineData]", "[ShapeData]", "[Option]", "BgImage=", "Title=bench",
         f"ScrWidth={width}", f"ScrHeight={height}"]
open(path, "wb").write(("\r\n".join(rows) + "\r\n").encode("cp932"))
PY
}

# Seconds of CPU the process has used so far: its threads' run time in nanoseconds.
cpu_seconds() {
  cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.6f\n", sum / 1e9 }'
}

# The same for the process's main thread, the GUI thread.
gui_seconds() {
  awk '{ printf "%.6f\n", $1 / 1e9 }' "/proc/$1/schedstat"
}

# Starts the GUI on `plot`, waits until it settled, measures for `seconds` (with
# `load` "send": while the ramp arrives; "none": at rest) and prints the CPU share.
measure() {
  local name=$1 plot=$2 load=$3 home="$work/$1"
  mkdir -p "$home"
  cp "$here/examples/LIBRARY.INI" "$home/"
  mv "$plot" "$home/plot.dat"
  printf '[General]\r\nLastFile1=%s\r\n' "$home/plot.dat" > "$home/lumaplot.INI"
  local env=(env DISPLAY="$display" LUMAPLOT_HOME="$home" LUMAPLOT_ARTNET_BIND=2.0.0.1
             LUMAPLOT_ARTNET_DEST=2.0.0.1)
  ip netns exec "$netns" "${env[@]}" "$build/lumaplot" >/dev/null 2>&1 &
  gui=$!
  local sender=""
  sleep 8
  if [ "$load" = send ]; then
    ip netns exec "$netns" "${env[@]}" "$build/lumaplot-cli" send --to 2.0.0.1 --pattern ramp \
      --rate 44 --seconds $((seconds + 4)) >/dev/null &
    sender=$!
    sleep 2
  fi
  local before after guiBefore guiAfter
  before=$(cpu_seconds $gui)
  guiBefore=$(gui_seconds $gui)
  sleep "$seconds"
  after=$(cpu_seconds $gui)
  guiAfter=$(gui_seconds $gui)
  if [ -n "$sender" ]; then wait "$sender" || true; fi
  kill -TERM $gui; wait $gui 2>/dev/null || true
  gui=""
  awk -v a="$after" -v b="$before" -v ga="$guiAfter" -v gb="$guiBefore" -v s="$seconds" \
    -v n="$name" 'BEGIN { printf "%-6s %6.2f %% of a core over %d s (GUI thread %.2f %%)\n",
                          n, 100 * (a - b) / s, s, 100 * (ga - gb) / s }'
}

if [ "$only" != rest ]; then
  make_plot "$work/busy.dat" 4096 1920 3000
  measure busy "$work/busy.dat" send
fi
if [ "$only" != busy ]; then
  make_plot "$work/rest.dat" 20000 4000 8000
  measure rest "$work/rest.dat" none
fi
