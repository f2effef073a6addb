#!/usr/bin/env bash
# The CPU time that the program takes on the simulated QL7, as a share of one core, measured
# from the process's own CPU time over a few seconds (10 by default) in three cases:
#   sweep    a continuous sweep of EA2 at 1 ms/div, free-running (no trigger);
#   stopped  the same settings with the sweep stopped;
#   waiting  the start-up settings: a sweep waiting for a trigger that never comes (a threshold
#            on EA0, whose generator output is stopped).
# Targets: under 35 % of one core sweeping, under 1 % stopped.
#
#   bash scripts/measure-cpu.sh [--seconds N] [--bin DIR] [sweep|stopped|waiting ...]
#
# Without --bin it builds the release preset and runs build/release/bin. Each case runs a copy of
# the program in a folder of its own, whose options file holds the case's start-up settings,
# with its own config folder, under an Xvfb server of its own. The machine's other load counts:
# compare figures taken in the same run.
set -euo pipefail

cd "$(dirname "$0")/.."
secondes=10
bin=""
cas=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) secondes="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    sweep|stopped|waiting) cas+=("$1"); shift ;;
    *) echo "usage: $0 [--seconds N] [--bin DIR] [sweep|stopped|waiting ...]" >&2; exit 2 ;;
  esac
done
[ ${#cas[@]} -gt 0 ] || cas=(sweep stopped waiting)
if [ -z "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j4 >/dev/null
  bin="$PWD/build/release/bin"
fi
bin="$(cd "$bin" && pwd)"
for outil in Xvfb xwd; do
  command -v "$outil" >/dev/null || { echo "$outil is missing (apt-get install xvfb x11-apps)" >&2; exit 1; }
done

# The scope's start-up settings text of the simulated QL7 (the program's default), with the
# fields a case changes: 2 continuous mode, 3 and 19 channels EA0 and EA2 on, 40 trigger type.
readonly texteDefaut='0|TRUE|TRUE|0|1|1|FALSE|0|1|FALSE|FALSE|0|1|1|FALSE|0|1|FALSE|FALSE|0|1|1|FALSE|0|1|FALSE|FALSE|0|1|1|FALSE|0|1|FALSE|0|9|1|FALSE|0|1|0|0|0|FALSE|0|1|1|1|0|0|0|0|0|0|0|0|3|4|0|1|1|0|TRUE|TRUE|1|1|0|FALSE|TRUE|1|1|0|FALSE|TRUE|1|1|0|FALSE|TRUE|TRUE|FALSE|FALSE|FALSE|FALSE|1|1|TRUE|0|100|10000|0|TRUE|TRUE|FALSE|FALSE|2|0|TRUE|TRUE|TRUE|TRUE|TRUE|TRUE|0|100.00|0|1|0|1|1|2|0|FALSE|0|9.8000|0|1.000|2.000|0|'

texteDuCas() {
  case "$1" in
    sweep) awk -F'|' -v OFS='|' '{ $2 = "TRUE"; $3 = "FALSE"; $19 = "TRUE"; $40 = "0"; print }' <<<"$texteDefaut" ;;
    stopped) awk -F'|' -v OFS='|' '{ $2 = "FALSE"; $3 = "FALSE"; $19 = "TRUE"; $40 = "0"; print }' <<<"$texteDefaut" ;;
    waiting) echo "$texteDefaut" ;;
  esac
}

# User and system time of a process, in clock ticks.
ticksProcessus() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Nanoseconds that the process's threads spent waiting for a free core.
attenteCoeur() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $2 } END { printf "%d\n", s }'; }

afficheurLibre() {
  for n in $(seq 90 250); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then echo "$n"; return; fi
  done
  echo "no free X display number" >&2
  exit 1
}

mesure() {
  local nom="$1" dossier afficheur xvfb programme
  dossier="$(mktemp -d /tmp/pelmorax-cpu.XXXXXX)"
  for f in pelmorax libql7sim.so libftd2xx-k4.so pelmorax.ENG pelmorax.FRA; do
    [ -e "$bin/$f" ] && cp "$bin/$f" "$dossier/"
  done
  mkdir -p "$dossier/config" "$dossier/run"
  chmod 700 "$dossier/run"
  printf '%s\r\n' "Pelmorax Options controlees" 0 '*' 1 4 "$(texteDuCas "$nom")" RNM RNM 1 -----ECHEC \
    >"$dossier/PelmoraxV3.opt"

  afficheur="$(afficheurLibre)"
  Xvfb ":$afficheur" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$afficheur" ] && break; sleep 0.1; done

  (
    cd "$dossier"
    unset PELMORAX_SIMULATED_UNITS
    exec env DISPLAY=":$afficheur" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$dossier/config" \
      XDG_RUNTIME_DIR="$dossier/run" PELMORAX_SIMULATED_MICROPHONES=none ./pelmorax
  ) >"$dossier/sortie.txt" 2>&1 &
  programme=$!

  sleep 8  # start-up: title window, unit detection, first frames
  local ticks0 ticks1 t0 t1 image0 image1 change attente0 attente1
  ticks0="$(ticksProcessus "$programme")"
  attente0="$(attenteCoeur "$programme")"
  t0="$(date +%s.%N)"
  sleep "$secondes"
  ticks1="$(ticksProcessus "$programme")"
  attente1="$(attenteCoeur "$programme")"
  t1="$(date +%s.%N)"
  image0="$(xwd -root -silent -display ":$afficheur" | md5sum)"
  sleep 0.5
  image1="$(xwd -root -silent -display ":$afficheur" | md5sum)"
  [ "$image0" != "$image1" ] && change="yes" || change="no"

  kill -TERM "$programme" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$programme" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$programme" 2>/dev/null || true
  wait "$programme" 2>/dev/null || true
  kill -TERM "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dossier"

  # Time spent waiting for a core means that the machine's other work held the program back:
  # the share it takes is then lower than on an idle machine.
  awk -v n="$nom" -v a="$ticks0" -v b="$ticks1" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" -v c="$change" \
    -v w0="$attente0" -v w1="$attente1" \
    'BEGIN { printf "%-8s %6.1f %% of one core over %.1f s; waited for a core %.1f %% of the time; screen changing: %s\n",
                    n, 100 * (b - a) / hz / (t1 - t0), t1 - t0, 100 * (w1 - w0) / 1e9 / (t1 - t0), c }'
}

echo "program: $bin/pelmorax"
for c in "${cas[@]}"; do mesure "$c"; done
