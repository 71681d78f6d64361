# Sourced by the build and test scripts. take_jobs ARGS... sets `jobs`, the number of jobs to
# build and test with: a -j N, -jN, --jobs N or --jobs=N among ARGS, else $TOWER_JOBS, else every
# core. The other arguments are left, in order, in the array `args`. A count that is not a whole
# number from 1 up ends the script with exit code 2.
take_jobs() {
    local given=${TOWER_JOBS:-} from="TOWER_JOBS"
    args=()
    while [ "$#" -gt 0 ]; do
        case "$1" in
            -j | --jobs)
                [ "$#" -ge 2 ] || { echo "$(basename "$0"): $1 wants a number of jobs" >&2; exit 2; }
                given=$2 from=$1
                shift 2
                continue
                ;;
            -j*) given=${1#-j} from=-j ;;
            --jobs=*) given=${1#--jobs=} from=--jobs ;;
            *) args+=("$1") ;;
        esac
        shift
    done
    if [ -z "$given" ]; then
        jobs=$(nproc)
    elif [[ $given =~ ^[0-9]+$ ]] && [ "$((10#$given))" -ge 1 ]; then
        jobs=$((10#$given))
    else
        echo "$(basename "$0"): $from wants a whole number of jobs from 1 up, not '$given'" >&2
        exit 2
    fi
}
