#!/usr/bin/env bash
# The fixture of the certificate, signing and transport tests:
#
#   ssl_fixture.sh start FOLDER   # FOLDER/certs (make_test_certs.sh) and the fake server in FOLDER/server
#   ssl_fixture.sh stop FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 2 ]] || { echo "Uso: $0 start|stop PASTA" >&2; exit 2; }
dir=$(mkdir -p "$2" && cd "$2" && pwd)
case $1 in
  start)
    bash "$here/make_test_certs.sh" "$dir/certs"
    python3 "$here/fake_taxserver.py" start "$dir/server" --certs "$dir/certs" \
      --scenarios "$here/scenarios" --idle "${MIRAV_FAKE_SERVER_IDLE:-300}" \
      ${MIRAV_FAKE_SERVER_KEEPALIVE:+--keep-alive}
    ;;
  stop)
    python3 "$here/fake_taxserver.py" stop "$dir/server"
    ;;
  *) echo "Uso: $0 start|stop PASTA" >&2; exit 2 ;;
esac
