#!/usr/bin/env bash
# Runs a command as root in a throwaway copy of this machine's system, so that a package can be installed,
# used and removed without touching the system itself. The copy is an overlay in a mount namespace of its
# own: the system (/) below and ROOT/changes on top, which takes every write. Runs with the same ROOT see
# each other's changes; removing ROOT removes them, and a copy of ROOT/changes (cp -a) starts another
# throwaway root where this one stands. /proc, /sys, /dev and /tmp are the system's own (the virtual
# displays' sockets lie in /tmp), and the command runs in the folder this script was started in, which must
# therefore lie in /tmp.
# Usage: throwaway-root.sh ROOT COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: throwaway-root.sh ROOT COMMAND [ARGUMENT...]" >&2; exit 2; }
root=$1
shift
mkdir -p "$root/changes" "$root/work" "$root/mount"

# The inner shell mounts, then enters the root in the same folder; every argument goes on as it is.
exec unshare --mount --propagation private -- /bin/bash -c '
  set -e
  root=$1 folder=$2
  shift 2
  mount -t overlay overlay -o "lowerdir=/,upperdir=$root/changes,workdir=$root/work" "$root/mount"
  for system in proc sys dev tmp; do mount --rbind "/$system" "$root/mount/$system"; done
  exec chroot "$root/mount" /bin/sh -c "cd \"\$1\" && shift && exec \"\$@\"" sh "$folder" "$@"
' throwaway-root "$root" "$PWD" "$@"
