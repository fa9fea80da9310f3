#!/usr/bin/env bash
# The program's idle cost, each figure measured side by side with its yardstick in one run:
#
#   1. 8 clients, main window open: the program against a bare SFML window of the main window's
#      size at the same frame limit (goal: at most 1.3 times the bare window's CPU).
#   2. No client, 1,500 extra processes on the machine, so the client scan runs at every
#      update step over all of them: the program against the bare window (goal: at most 3 times).
#      These processes sit still, so the scan never reads the process list again (it does so
#      only when a process or thread has started since the scan before).
#   2b. The same with 100 short-lived processes started a second besides (as a busy desktop
#      starts them), evenly spread, so that nearly every scan reads the list again: the program
#      against the bare window, beside run 2's figure.
#   3. 8 clients and 600 extra windows on the desktop (200 top-level windows with 2 children
#      each), side by side with the same run without the extra windows: the program's main-thread
#      CPU while idle (goal: at most 1.2 times that of the run without the windows), then, over a
#      second span in which the main window's picture changes at every update step (a tile that
#      fades out), the frames a second it shows (goal: 30, every update step; an unchanged frame
#      is not shown again, so the idle frames a second say nothing of the loop's pace).
#
# Every run has a PID namespace of its own (so the program can find only the clients that the
# run started: other programs named drakkar.exe on the machine do not count, and the run stops
# with a clear line unless the program found exactly its own) and a virtual display of its own.
# After a warm-up, each process's CPU time over the measured span is read from /proc/<pid>/stat,
# and split by thread into what runs in each: the main thread (the program's own code and its
# calls into SFML, X and OpenGL); Mesa's llvmpipe rasteriser threads, which fill the pixels of
# each frame; Mesa's other threads (its compute-shader pool and shader disk cache); and OpenAL's
# threads, whose mixer wakes some 80 times a second to mix even while nothing plays. Libraries
# start threads under the program's own name, so bench/ThreadOwners tells by each thread's
# stack which library runs it.
# Before and after each measured span, the program must hold exactly the run's own clients open
# for reading.
#
#   bench/idle-cost.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR holds Quenlow, sim/drakkar.exe, Data/QuenlowData and, under bench/, BareWindow,
# ManyWindows, FrameCounter, ThreadOwners and ProcessChurn (the targets of those names, and
# drakkar_sim and quenlow_data); default: the build folder beside this script. SECONDS is the
# measured span (default 15). IDLE_COST_PROGRAM names another build of the program to measure
# with the same tools; IDLE_COST_PROCESSES sets the number of extra processes of runs 2 and 2b
# (default 1500); with IDLE_COST_LOG set to a folder, each run's program output is kept there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
warmup=5

# ---------------------------------------------------------------------------------------------
# One run, inside its own PID namespace: bench/idle-cost.sh --run NAME RESULT-FILE
# NAME is clients, processes, churn, windows or plain (the windows run without the windows).
# ---------------------------------------------------------------------------------------------
run_inside() {
    name="$1" # global, like work and the pid lists: the exit trap uses them
    local result="$2"
    local clients=8 extra_processes=0 churn=0 extra_windows=0 bare=1 animate=0
    case "$name" in
        clients) ;;
        processes) clients=0 extra_processes=$IDLE_COST_PROCESSES ;;
        churn) clients=0 extra_processes=$IDLE_COST_PROCESSES churn=100 ;;
        windows) extra_windows=1 bare=0 animate=1 ;;
        plain) bare=0 animate=1 ;;
        *) echo "unknown run $name" >&2; exit 2 ;;
    esac

    work="$(mktemp -d "/tmp/quenlow-idle-$name-XXXXXX")"
    mkdir -p "$work/Data"
    cp -r "$IDLE_COST_BUILD/Data/QuenlowData" "$work/Data/"
    pids=()
    fds=()
    source "$here/own-display.sh"
    cleanup() {
        for fd in "${fds[@]}"; do eval "exec $fd>&-"; done # a client ends when its input closes
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        own_display_cleanup # the display and the extra windows; waits for every process
        if [[ -n "${IDLE_COST_LOG:-}" ]]; then
            mkdir -p "$IDLE_COST_LOG"
            cp "$work/quenlow.log" "$IDLE_COST_LOG/$name.log" 2>/dev/null || true
        fi
        rm -rf "$work"
    }
    trap cleanup EXIT

    # A display of our own, on numbers the other benchmark scripts do not use.
    start_own_display 200

    # Waits up to 10 s for a line starting with $2 in file $1.
    wait_for_line() {
        for ((t = 0; t < 100; t++)); do
            grep -q "^$2" "$1" 2>/dev/null && return 0
            sleep 0.1
        done
        return 1
    }
    # Waits up to 5 s for a viewable window whose line in xwininfo's tree holds $1 (its title
    # or its class); its id is left in $window.
    wait_for_window() {
        for ((t = 0; t < 50; t++)); do
            window="$(xwininfo -root -tree 2>/dev/null | grep -F -- "$1" | awk '{ print $1; exit }')"
            [[ -n "$window" ]] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && return 0
            sleep 0.1
        done
        return 1
    }
    # Starts a window program and waits until its window is shown. Under a virtual display the
    # window library now and then waits forever, at full speed, for its new window to be mapped;
    # such a start is ended and made again, so that it cannot stand for the cost of either
    # program. start_window LOG WINDOW COMMAND...; the pid is left in $started, the window's
    # id in $window.
    start_window() {
        local log="$1" pattern="$2"
        shift 2
        for ((try = 0; try < 5; try++)); do
            (cd "$work" && exec "$@" >"$log" 2>&1) &
            started=$!
            wait_for_window "$pattern" && return 0
            kill "$started" 2>/dev/null || true
            wait "$started" 2>/dev/null || true
        done
        echo "run $name: could not start $1: $(tail -n 3 "$log")" >&2
        exit 1
    }

    local own=()
    local names=(Ann Bob Cid Dora Eli Fay Gus Hal)
    for ((i = 0; i < clients; i++)); do
        local fifo="$work/client$i"
        mkfifo "$fifo"
        "$IDLE_COST_SIM" --no-helper <"$fifo" >"$work/client$i.out" &
        pids+=("$!")
        own+=("$!")
        exec {fd}>"$fifo"
        fds+=("$fd")
        {
            echo "set name ${names[$i]}_Player"
            echo "set level 10"
            echo "set hitPoints 30"
            echo "set maxHitPoints 60"
            echo "set energyPoints 10"
            echo "set maxEnergyPoints 40"
            echo "set experience 1600"
            echo "set classValue 1"
            echo "set age 2"
            echo "set stats 0 50"
            for ((k = 0; k < 14; k++)); do echo "set skills $k 20"; echo "set skillsWithAdditions $k 22"; done
        } >&"$fd"
    done
    # Each client shows its window before it reads its first command.
    for ((i = 0; i < clients; i++)); do
        wait_for_line "$work/client$i.out" "ready" || { echo "run $name: client $i did not start" >&2; exit 1; }
    done

    for ((i = 0; i < extra_processes; i++)); do
        sleep 1000000 &
        pids+=("$!")
    done
    if ((churn)); then
        "$IDLE_COST_BUILD/bench/ProcessChurn" --rate "$churn" >"$work/churn.out" &
        pids+=("$!")
        wait_for_line "$work/churn.out" "ready" || { echo "run $name: the process starter did not start" >&2; exit 1; }
    fi

    if ((extra_windows)); then
        start_many_windows "$IDLE_COST_BUILD" 200 2
    fi

    local bare_pid=""
    if ((bare)); then
        start_window "$work/bare.log" '"Bare window"' "$IDLE_COST_BUILD/bench/BareWindow" \
            --width 502 --height 452 --frame-limit 40
        bare_pid=$started
        pids+=("$bare_pid")
    fi
    start_window "$work/quenlow.log" '("quenlow-main" ' "$IDLE_COST_PROGRAM"
    local program=$started main_window=$window
    pids+=("$program")

    # Runs measured side by side start their span together.
    echo "ready" >"$result.ready"
    if [[ -n "${IDLE_COST_GO:-}" ]]; then
        for ((t = 0; t < 600; t++)); do
            [[ -e "$IDLE_COST_GO" ]] && break
            sleep 0.1
        done
    fi
    sleep "$warmup"
    for pid in "$program" $bare_pid; do
        kill -0 "$pid" 2>/dev/null || { echo "run $name: process $pid ended early; log:" >&2; cat "$work/quenlow.log" >&2; exit 1; }
    done

    # Exactly the run's own clients, each found once, and each open for reading (a client that
    # was found but could not be opened, or was lost, is read no more).
    local found expected
    found="$(sed -n 's/^New client found: \([0-9]*\).*/\1/p' "$work/quenlow.log" | sort -n | tr '\n' ' ')"
    expected="$(printf '%s\n' "${own[@]}" | sed '/^$/d' | sort -n | tr '\n' ' ')"
    if [[ "$found" != "$expected" ]]; then
        echo "run $name: the program found the clients [ ${found}] but the run started [ ${expected}]; other programs named drakkar.exe must not count: stopping" >&2
        exit 3
    fi
    expect_reading "$program" "$expected" "before the measured span"

    "$IDLE_COST_BUILD/bench/FrameCounter" --window "$main_window" --seconds "$IDLE_COST_SPAN" >"$work/frames.out" 2>&1 &
    local counter=$!
    local owners bare_owners=""
    owners="$("$IDLE_COST_BUILD/bench/ThreadOwners" "$program")"
    [[ -n "$bare_pid" ]] && bare_owners="$("$IDLE_COST_BUILD/bench/ThreadOwners" "$bare_pid")"
    # The readings start no process (no command substitution, no external command): every new
    # process makes the program read the process list again, and would count in runs 2 and 2b.
    local p0 b0=0 t0 p1 b1=0 t1 n0 n1 threads0 threads1 bare_threads0="" bare_threads1=""
    ticks_into p0 "$program"; thread_ticks_into threads0 "$program"
    if [[ -n "$bare_pid" ]]; then ticks_into b0 "$bare_pid"; thread_ticks_into bare_threads0 "$bare_pid"; fi
    t0=${EPOCHREALTIME/,/.}
    newest_into n0
    sleep "$IDLE_COST_SPAN"
    newest_into n1
    t1=${EPOCHREALTIME/,/.}
    ticks_into p1 "$program"; thread_ticks_into threads1 "$program"
    if [[ -n "$bare_pid" ]]; then ticks_into b1 "$bare_pid"; thread_ticks_into bare_threads1 "$bare_pid"; fi
    wait "$counter" || true
    expect_reading "$program" "$expected" "at the end of the measured span"

    # Unchanged frames are not shown again, so an idle window shows a frame only now and then:
    # the pace of the loop shows in a picture that changes at every update step. A stat of the
    # first client changes every 4 s, and the changed stat's tile fades out step by step for
    # longer than that, so the main window has a new picture at every step.
    local moving=""
    if ((animate)); then
        local stat=51
        echo "set stats 0 $stat" >&"${fds[0]}"
        sleep 1 # the change is read within half a second
        "$IDLE_COST_BUILD/bench/FrameCounter" --window "$main_window" --seconds "$IDLE_COST_SPAN" >"$work/moving.out" 2>&1 &
        counter=$!
        while sleep 4 && kill -0 "$counter" 2>/dev/null; do
            stat=$((101 - stat))
            echo "set stats 0 $stat" >&"${fds[0]}"
        done
        wait "$counter" || true
        moving="$(cat "$work/moving.out")"
        expect_reading "$program" "$expected" "at the end of the moving span"
    fi

    local hz frames
    hz=$(getconf CLK_TCK)
    frames="$(cat "$work/frames.out")"
    {
        thread_groups "" "$program" "$owners" "$threads0" "$threads1" $((p1 - p0)) "$t0" "$t1"
        if [[ -n "$bare_pid" ]]; then
            thread_groups bare- "$bare_pid" "$bare_owners" "$bare_threads0" "$bare_threads1" $((b1 - b0)) "$t0" "$t1"
        fi
    } >"$result.threads"
    awk -v p=$((p1 - p0)) -v b=$((b1 - b0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" \
        -v clients="${#own[@]}" -v bare="$bare" -v frames="$frames" -v moving="$moving" \
        -v started="$(( n1 > n0 ? n1 - n0 : 0 ))" 'BEGIN {
        s = t1 - t0
        printf "clients %d\n", clients
        printf "program %.4f\n", p / hz / s
        printf "started %.0f\n", started / s
        if (bare) printf "bare %.4f\n", b / hz / s
        n = split(frames, f, " ")
        if (f[1] == "frames") printf "fps %s\ngap %s\n", f[6], f[8]
        else {
            printf "fps ?\ngap ?\n"
            print "the frames could not be counted: " frames > "/dev/stderr"
        }
        if (moving != "") {
            n = split(moving, f, " ")
            if (f[1] == "frames") printf "moving-fps %s\nmoving-gap %s\n", f[6], f[8]
            else {
                printf "moving-fps ?\nmoving-gap ?\n"
                print "the moving frames could not be counted: " moving > "/dev/stderr"
            }
        }
    }' >"$result"
    cat "$result.threads" >>"$result"
}

# The clients whose memory the program holds open (it reads through /proc/<pid>/mem), sorted.
reading() {
    local link
    for link in /proc/"$1"/fd/*; do
        readlink "$link" 2>/dev/null || true # a descriptor closed meanwhile
    done | sed -n 's|^/proc/\([0-9]*\)/mem$|\1|p' | sort -n -u | tr '\n' ' '
}
# Stops the run unless the program reads exactly the clients $2: expect_reading PID CLIENTS WHEN
expect_reading() {
    local now
    now="$(reading "$1")"
    if [[ "$now" != "$2" ]]; then
        echo "run $name: $3 the program reads the clients [ ${now}] but the run started [ $2]: stopping" >&2
        exit 3
    fi
}
# CPU time in clock ticks, user (field 14 of /proc/<pid>/stat, counted from 1 as in proc(5))
# + system (field 15), into the variable named $1, without starting a process:
# ticks_into VARIABLE PID[/task/TID]
ticks_into() {
    local -n ticks_out=$1
    local stat fields
    read -r stat <"/proc/$2/stat" || return 1
    read -r -a fields <<<"${stat##*) }" # from field 3 on: the name before may hold blanks
    ticks_out=$((fields[11] + fields[12]))
}
# "<tid> <ticks>" lines for each thread of the process ("gone" for one that ended meanwhile),
# into the variable named $1: thread_ticks_into VARIABLE PID
thread_ticks_into() {
    local -n lines_out=$1
    local task thread_ticks
    lines_out=""
    for task in /proc/"$2"/task/*; do
        ticks_into thread_ticks "$2/task/${task##*/}" 2>/dev/null || thread_ticks=gone
        lines_out+="${task##*/} $thread_ticks"$'\n'
    done
}
# The id given last to a new process or thread in this PID namespace (the last field of
# /proc/loadavg), into the variable named $1: the difference tells how many were started.
newest_into() {
    local -n newest_out=$1
    local load
    read -r -a load </proc/loadavg
    newest_out=${load[4]}
}
# The CPU time of each group of threads over the span, a line "<prefix>thread-<group> <CPU-s/s>"
# each: thread_groups PREFIX PID OWNERS TICKS-BEFORE TICKS-AFTER PROCESS-TICKS T0 T1. OWNERS has
# bench/ThreadOwners' lines; a thread is grouped by what runs in it, first by its own name
# where a library gives one, else by the library whose code its stack holds. What threads that
# started or ended within the span used (with the skew of reading the process and its threads
# one after the other) is the process's total less the groups'.
thread_groups() {
    awk -v prefix="$1" -v main="$2" -v owners="$3" -v before="$4" -v after="$5" -v total="$6" -v t0="$7" -v t1="$8" \
        -v hz="$(getconf CLK_TCK)" 'BEGIN {
        n = split(owners, o, "\n"); for (i = 1; i <= n; i++) { split(o[i], f, " "); library[f[1]] = f[2] }
        n = split(before, o, "\n"); for (i = 1; i <= n; i++) { split(o[i], f, " "); at0[f[1]] = f[2] }
        n = split(after, o, "\n")
        for (i = 1; i <= n; i++) {
            split(o[i], f, " ")
            tid = f[1]
            if (!(tid in at0) || at0[tid] == "gone" || f[2] == "gone") continue
            comm = ""
            getline comm < ("/proc/" main "/task/" tid "/comm")
            close("/proc/" main "/task/" tid "/comm")
            lib = library[tid]
            if (tid == main) group = "main"
            else if (comm ~ /^llvmpipe-/) group = "mesa-rasteriser"
            else if (lib ~ /^swrast_dri|^libgallium|^[a-z0-9]*_dri\.so/ || comm ~ /:disk\$/) group = "mesa-other"
            else if (lib ~ /^libopenal/) group = "openal"
            else group = "other"
            used[group] += f[2] - at0[tid]
            sum += f[2] - at0[tid]
        }
        s = t1 - t0
        split("main mesa-rasteriser mesa-other openal other", groups, " ")
        for (i = 1; i <= 5; i++) printf "%sthread-%s %.4f\n", prefix, groups[i], used[groups[i]] / hz / s
        printf "%sthread-passing %.4f\n", prefix, (total - sum) / hz / s
    }'
}

if [[ "${1:-}" == "--run" ]]; then
    run_inside "$2" "$3"
    exit 0
fi

# ---------------------------------------------------------------------------------------------
# The runs, and the figures side by side.
# ---------------------------------------------------------------------------------------------
build="$(cd "${1:-$here/../build}" && pwd)"
span="${2:-15}"
program="${IDLE_COST_PROGRAM:-$build/Quenlow}"
for f in "$program" "$build/bench/BareWindow" "$build/bench/ManyWindows" "$build/bench/FrameCounter" \
    "$build/bench/ThreadOwners" "$build/bench/ProcessChurn" "$build/Data/QuenlowData"; do
    [[ -e "$f" ]] || { echo "missing $f: build Quenlow, drakkar_sim, quenlow_data, BareWindow, ManyWindows, FrameCounter, ThreadOwners and ProcessChurn" >&2; exit 2; }
done
sim="$(find "$build" -name drakkar.exe -type f | head -n 1)"
[[ -n "$sim" ]] || { echo "missing drakkar.exe under $build" >&2; exit 2; }
for tool in Xvfb xdpyinfo xwininfo unshare; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 2; }
done
namespace=(unshare --pid --fork --mount-proc)
[[ "$(id -u)" -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "cannot make a PID namespace (${namespace[*]}): run as root or allow user namespaces" >&2
    exit 2
fi
processes="${IDLE_COST_PROCESSES:-1500}"
case "$processes" in '' | *[!0-9]*) echo "IDLE_COST_PROCESSES must be a number" >&2; exit 2 ;; esac
export IDLE_COST_BUILD="$build" IDLE_COST_SIM="$sim" IDLE_COST_PROGRAM="$program" IDLE_COST_SPAN="$span"
export IDLE_COST_PROCESSES="$processes"
export ALSOFT_DRIVERS=null

results="$(mktemp -d /tmp/quenlow-idle-results-XXXXXX)"
trap 'rm -rf "$results"' EXIT

# run NAME: one run in a namespace of its own, in the background; its pid in $launched.
run() {
    "${namespace[@]}" "$0" --run "$1" "$results/$1" &
    launched=$!
}
# Waits for a launched run; stops the whole benchmark when it failed.
finish() {
    wait "$1" || { echo "run $2 failed: stopping" >&2; exit 1; }
}
# value RUN KEY
value() { awk -v k="$2" '$1 == k { print $2 }' "$results/$1"; }
# What each group of threads used: threads RUN [bare-]
threads() {
    local p="${2:-}" line
    line="main thread $(value "$1" "${p}thread-main"), Mesa rasteriser threads $(value "$1" "${p}thread-mesa-rasteriser"), Mesa's other threads $(value "$1" "${p}thread-mesa-other")"
    [[ -z "$p" ]] && line+=", OpenAL's mixer and event threads $(value "$1" "${p}thread-openal")"
    awk -v v="$(value "$1" "${p}thread-other")" 'BEGIN { exit !(v > 0) }' && line+=", other threads $(value "$1" "${p}thread-other")"
    awk -v v="$(value "$1" "${p}thread-passing")" 'BEGIN { exit !(v > 0) }' && line+=", the rest (threads that started or ended meanwhile, the readings' skew) $(value "$1" "${p}thread-passing")"
    echo "$line"
}

echo "measuring ${span} s per run after ${warmup} s of warm-up"
run clients
finish "$launched" clients
run processes
finish "$launched" processes
run churn
finish "$launched" churn
# The two window runs side by side: the second starts once the first has its display (two new
# servers must not pick one number), and both measure from the same moment.
export IDLE_COST_GO="$results/go"
# Waits up to 60 s for run $1 (pid $2) to be ready, or to have ended.
wait_ready() {
    for ((t = 0; t < 600; t++)); do
        [[ -e "$results/$1.ready" ]] && return 0
        kill -0 "$2" 2>/dev/null || return 0
        sleep 0.1
    done
}
run windows
windows=$launched
wait_ready windows "$windows"
run plain
plain=$launched
wait_ready plain "$plain"
touch "$IDLE_COST_GO"
finish "$windows" windows
finish "$plain" plain

# verdict VALUE GOAL at-most|at-least
verdict() { awk -v v="$1" -v g="$2" -v how="$3" 'BEGIN {
    if (v !~ /^[0-9.]+$/) { print "not measured"; exit }
    ok = how == "at-most" ? v + 0 <= g + 0 : v + 0 >= g + 0
    print ok ? "met" : "NOT met"
}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }

r1=$(ratio "$(value clients program)" "$(value clients bare)")
r2=$(ratio "$(value processes program)" "$(value processes bare)")
r2main=$(ratio "$(value processes thread-main)" "$(value processes bare-thread-main)")
r2b=$(ratio "$(value churn program)" "$(value churn bare)")
r2bmain=$(ratio "$(value churn thread-main)" "$(value churn bare-thread-main)")
r3=$(ratio "$(value windows thread-main)" "$(value plain thread-main)")
fps3="$(value windows moving-fps)"
cat <<EOF

CPU-s/s: seconds of CPU time per second, by the threads they were spent in.
1. 8 clients, main window open (the program found exactly its $(value clients clients) clients)
   program:     $(value clients program) CPU-s/s: $(threads clients); $(value clients fps) frames a second
   bare window: $(value clients bare) CPU-s/s: $(threads clients bare-)
   ratio: $r1 (goal at most 1.3: $(verdict "$r1" 1.3 at-most))
2. no client, $processes extra processes that sit still
   program:     $(value processes program) CPU-s/s: $(threads processes)
   bare window: $(value processes bare) CPU-s/s: $(threads processes bare-)
   ratio: $r2 (goal at most 3: $(verdict "$r2" 3 at-most)); main threads alone: $r2main
2b. the same, with $(value churn started) processes started a second besides (each ends at once)
   program:     $(value churn program) CPU-s/s: $(threads churn)
   bare window: $(value churn bare) CPU-s/s: $(threads churn bare-)
   ratio: $r2b (beside $r2 in run 2); main threads alone: $r2bmain (beside $r2main)
3. 8 clients, 600 extra windows, beside the same run without them
   with the windows:    $(threads windows); $(value windows fps) frames a second, longest gap $(value windows gap) ms
   without the windows: $(threads plain); $(value plain fps) frames a second, longest gap $(value plain gap) ms
   main-thread ratio: $r3 (goal at most 1.2: $(verdict "$r3" 1.2 at-most))
   a picture that changes at every update step, with the windows: $(value windows moving-fps) frames a second, longest gap $(value windows moving-gap) ms
                                              without them: $(value plain moving-fps) frames a second, longest gap $(value plain moving-gap) ms
   frames a second: $fps3 (goal 30, every update step shown, less 5 % for the timer's granularity: $(verdict "$fps3" 28.5 at-least))
load average: $(cut -d' ' -f1-3 /proc/loadavg)
EOF
