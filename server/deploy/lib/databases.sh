# Shell functions shared by tools/create-databases and the server's setup: how the
# directory database and a competition database are made from the schema files.
# Sourced; the caller sets $quelvo_share (the folder that holds sql/ and udr/, the
# repository's server/ or the installed /usr/share/quelvo-server) first. isql-fb
# runs as SYSDBA: through the embedded engine (no password), or through a server
# with the password in $ISC_PASSWORD.

# The four-part program version: the installed VERSION file, else the build's.
quelvo_version() {
  if [ -f "$quelvo_share/VERSION" ]; then
    tr -d '[:space:]' < "$quelvo_share/VERSION"
  else
    sed -n 's/^project(Quelvo VERSION \([0-9.]*\).*/\1/p' "$quelvo_share/../CMakeLists.txt"
  fi
}

# The schema files of a database kind (directory or competition) in the order they
# run: the password functions first (the directory hashes the associations'
# passwords, the competition databases' procedures check the centers').
quelvo_schema_files() {
  printf '%s\n' "$quelvo_share/udr/functions.sql"
  find "$quelvo_share/sql/$1" -maxdepth 1 -name '*.sql' | sort
}

# Runs SQL from stdin against database $1 (a path or host/port:alias) as SYSDBA,
# stopping at the first error.
quelvo_isql() {
  isql-fb -q -bail -user SYSDBA -ch UTF8 "$1"
}

# Creates database $1 (a path, or host/port:alias) and runs the files $3... in it,
# with the client's database user $2 put in for CLIENT_USER and the public site's
# ($QUELVO_WEB_USER, default QUELVO_WEB) for WEB_USER.
quelvo_create_database() {
  local db="$1" client_user="$2" web_user="${QUELVO_WEB_USER:-QUELVO_WEB}" version f
  shift 2
  if ! [[ "$web_user" =~ ^[A-Za-z][A-Za-z0-9_]{0,30}$ ]]; then
    echo "invalid web user name: $web_user" >&2
    return 2
  fi
  version=$(quelvo_version)
  {
    printf "set sql dialect 3;\nset names utf8;\ncreate database '%s' user 'SYSDBA' page_size 8192 default character set utf8;\n" "$db"
    for f in "$@"; do
      sed -e "s/\bCLIENT_USER\b/$client_user/g" -e "s/\bWEB_USER\b/$web_user/g" -e "s/PROGRAM_VERSION/$version/g" "$f"
      printf "\n"
    done
  } | isql-fb -q -bail -user SYSDBA
}

# Copies the association's login (its login id and the hash the directory made of
# its password) from the directory's row of folder $1 (directory database $2) into
# competition database $3 (ASSOCIATION_ACCOUNT): the console's login from then on.
quelvo_copy_account() {
  local row id login hash
  row=$(printf "set heading off;\nselect '|' || id || '|' || coalesce(login_id, '') || '|' || coalesce(login_pass, '') || '|' from associations where folder_name = '%s';\n" "$1" |
    quelvo_isql "$2" | awk 'NF')
  row="${row#*|}"        # id|login|hash|   (padded)
  id="${row%%|*}"
  row="${row#*|}"
  row="${row%|*}"        # login|hash
  hash="${row##*|}"
  login="${row%|*}"
  if ! [[ "$id" =~ ^[0-9]+$ && "$hash" =~ ^[A-Za-z0-9\$=,+/]*$ ]]; then
    echo "cannot read the login of association $1" >&2
    return 1
  fi
  printf "update or insert into association_account (id, login_id, login_pass, association_id) values (1, nullif('%s', ''), nullif('%s', ''), %s) matching (id);\ncommit;\n" \
    "${login//\'/\'\'}" "$hash" "$id" | quelvo_isql "$3"
}
