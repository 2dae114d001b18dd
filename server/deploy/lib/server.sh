# Shell functions shared by quelvo-server-setup, -backup and -restore: where the
# Firebird server's configuration, the databases and the settings live, and how
# to talk to the server as SYSDBA. Sourced after the caller has set the defaults
# below from its options.
#
#   fb_conf     the Firebird server's configuration folder (firebird.conf,
#               databases.conf and Debian's SYSDBA.password)
#   data_dir    where the databases and backups live
#   state_dir   the settings file handed to the centers (Quelvo.ini)
#   web_dir     the public site's configuration and its database password
#   server      host/port the tools connect to (the server itself, over loopback)

fb_conf="${QUELVO_FIREBIRD_CONF:-/etc/firebird/3.0}"
data_dir="${QUELVO_DATA_DIR:-/var/lib/quelvo}"
state_dir="${QUELVO_STATE_DIR:-/etc/quelvo/server}"
web_dir="${QUELVO_WEB_DIR:-/etc/quelvo/web}"
server=""
# The databases' names as the clients give them: DatabaseRoot "quelvo/" and the
# path the program composes from it; databases.conf maps each to its file.
alias_root="quelvo"
block_begin="# BEGIN quelvo-server-setup (written by quelvo-server-setup; changes here are replaced)"
block_end="# END quelvo-server-setup"

say() { printf '%s\n' "$*"; }
die() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }

# The port the server listens on: firebird.conf's RemoteServicePort, else 3050.
server_port() {
  local port
  port=$(sed -n 's/^[[:space:]]*RemoteServicePort[[:space:]]*=[[:space:]]*\([0-9]*\).*/\1/p' "$fb_conf/firebird.conf" 2>/dev/null | tail -n1)
  printf '%s\n' "${port:-3050}"
}

server_address() { printf '%s\n' "${server:-localhost/$(server_port)}"; }

# The SYSDBA password from Debian's SYSDBA.password, exported for isql-fb and gbak.
load_sysdba() {
  local file="$fb_conf/SYSDBA.password" pw
  [ -r "$file" ] || die "$file 을(를) 읽을 수 없습니다. root로 실행하세요."
  pw=$(sed -n 's/^ISC_PASSWORD=//p' "$file" | tail -n1)
  pw="${pw%\"}"; pw="${pw#\"}"
  [ -n "$pw" ] || die "$file 에 SYSDBA 비밀번호(ISC_PASSWORD)가 없습니다."
  export ISC_USER=SYSDBA ISC_PASSWORD="$pw"
}

# Runs SQL from stdin on the server as SYSDBA against alias $1 (or the security
# database with "security.db").
sysdba_sql() {
  isql-fb -q -bail -user SYSDBA -ch UTF8 "$(server_address):$1"
}

# The alias of the directory, and of a competition database by folder.
directory_alias() { printf '%s/user_manager/tkd_user.fdb\n' "$alias_root"; }
competition_alias() { printf '%s/%s/zolmain.fdb\n' "$alias_root" "$1"; }
directory_file() { printf '%s/db/user_manager/tkd_user.fdb\n' "$data_dir"; }
competition_file() { printf '%s/db/%s/zolmain.fdb\n' "$data_dir" "$1"; }

# The aliases of our block in databases.conf, one "alias = file" line each.
our_aliases() {
  [ -f "$fb_conf/databases.conf" ] || return 0
  awk -v b="$block_begin" -v e="$block_end" '$0 == b { on = 1; next } $0 == e { on = 0 } on && /=/' "$fb_conf/databases.conf"
}

# The file behind alias $1 in our block, empty when there is none.
alias_file() {
  our_aliases | awk -F= -v a="$1" '{ k = $1; gsub(/[ \t]+/, "", k) } k == a { v = $2; sub(/^[ \t]+/, "", v); sub(/[ \t]+$/, "", v); print v }'
}

# Writes databases.conf with our block holding the "alias = file" lines of stdin
# (the rest of the file as it was). Prints "changed" when the file changed.
write_aliases() {
  local conf="$fb_conf/databases.conf" tmp lines
  lines=$(cat)
  tmp=$(mktemp "$conf.XXXXXX")
  {
    [ -f "$conf" ] && awk -v b="$block_begin" -v e="$block_end" '$0 == b { skip = 1 } !skip { print } $0 == e { skip = 0 }' "$conf"
    printf '%s\n%s\n%s\n' "$block_begin" "$lines" "$block_end"
  } > "$tmp"
  if [ "$(replace_if_changed "$tmp" "$conf" 0644)" = changed ]; then
    # The server reads databases.conf again when its time changes, to the second:
    # a file written in the second the server last read it would go unnoticed.
    touch -d "@$(($(date +%s) + 1))" "$conf"
    echo changed
  fi
}

# Moves $1 onto $2 (mode $3) when their contents differ, else removes $1; prints
# "changed" when $2 changed.
replace_if_changed() {
  if [ -f "$2" ] && cmp -s "$1" "$2"; then
    rm -f "$1"
  else
    chmod "$3" "$1"
    mv -f "$1" "$2"
    echo changed
  fi
}

# The server's settings for the network it faces, listening on address $1 (empty:
# every address of the machine): Srp256 authentication only, wire encryption
# required, databases reached only through the aliases of databases.conf (never by
# a path), no external tables, no UDFs. tools/fb-server gives the private test
# server the same, from here.
network_settings() {
  printf '%s\n' "RemoteBindAddress = $1" \
    "AuthServer = Srp256" \
    "UserManager = Srp" \
    "WireCrypt = Required" \
    "DatabaseAccess = None" \
    "UdfAccess = None" \
    "ExternalFileAccess = None"
}

# Writes network_settings $1 into $fb_conf/firebird.conf as our block (the same
# keys elsewhere in the file commented out). Prints "changed" when the file changed.
write_network_settings() {
  local conf="$fb_conf/firebird.conf" wanted keys tmp
  wanted=$(network_settings "$1")
  keys=$(printf '%s\n' "$wanted" | awk '{ print $1 }' | paste -sd'|')
  tmp=$(mktemp "$conf.XXXXXX")
  {
    awk -v b="$block_begin" -v e="$block_end" -v keys="^[ \t]*($keys)[ \t]*=" \
      '$0 == b { skip = 1 } !skip { if ($0 ~ keys) print "#" $0; else print } $0 == e { skip = 0 }' "$conf"
    printf '%s\n%s\n%s\n' "$block_begin" "$wanted" "$block_end"
  } > "$tmp"
  replace_if_changed "$tmp" "$conf" 0644
}

# True when the server answers SYSDBA (its service manager, which needs no database).
server_answers() {
  fbsvcmgr "$(server_address):service_mgr" info_server_version >/dev/null 2>&1
}

# Waits until the server answers (up to a minute).
wait_for_server() {
  local _
  for _ in $(seq 120); do
    server_answers && return 0
    sleep 0.5
  done
  return 1
}
