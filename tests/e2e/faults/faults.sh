# Helpers of the fault-injection scripts, on top of checks.sh. Source it after setting `quillmar`;
# set `mount_namespace=1` first when the script mounts file systems.

# Mounts need a mount namespace of our own: the script runs again in one, as the namespace's root.
# Where namespaces are not allowed the fault cannot be staged; the script says so and skips.
if [ -n "${mount_namespace:-}" ] && [ -z "${QUILLMAR_FAULTS_NAMESPACE:-}" ]; then
  if ! unshare -Urm true 2>/dev/null; then
    echo "SKIP: this system does not allow user and mount namespaces (unshare -Urm)"
    exit 77
  fi
  QUILLMAR_FAULTS_NAMESPACE=1 exec unshare -Urm bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
database=$XDG_CONFIG_HOME/app.quillmar.desktop/quillmar.db

workspace() {  # workspace ID [PADDING-BYTES]: the arguments of save_workspace for one workspace
  local padding
  padding=$(head -c "${2:-0}" /dev/zero | tr '\0' x)
  printf '{"workspace":{"id":"%s","name":"%s","description":"","icon":"code","accent":"persimmon",' "$1" "$1"
  printf '"createdAt":"2026-10-01T09:00:00Z","updatedAt":"2026-10-01T09:00:00Z","applications":[],'
  printf '"websites":[],"folders":[],"snapshot":null,"padding":"%s"}}' "$padding"
}

saved_ids() {  # the ids list_workspaces answers with, one a line, in stored order
  "$quillmar" invoke list_workspaces | grep -o '"id":"[^"]*"' | cut -d'"' -f4
}

expect_message() {  # expect_message DESCRIPTION: the last run failed with a message, without a crash
  expect "$1: answers with a message" "$status:$([ -n "$err" ] && echo message)" "1:message"
}
