#!/usr/bin/env bash
# Compiles a precompiled header (the command after the source folder and the compiler's path),
# then writes beside it the checksum that ccache hashes in its place (pch_external_checksum). A header precompiled in
# another clone differs in its bytes (it records absolute paths), so without the checksum every
# file that uses it misses the cache in a new clone. The checksum covers what decides the
# header's contents: the compiler and its version, the command with the source folder's path
# taken out, and the contents of every file that the compile read (its dependency file).
set -euo pipefail
source_dir=$1 compiler=$2
shift 2
"$@"
output= depfile= previous=
for argument in "$@"; do
  case $previous in
    -o) output=$argument ;;
    -MF) depfile=$argument ;;
  esac
  previous=$argument
done
if [[ $output != *.pch || -z $depfile || ! -f $depfile ]]; then
  exit 0
fi
{
  "$compiler" --version
  printf '%s\n' "${@//$source_dir/.}"
  # The dependency file: "target: file file \" lines; one path a line, the target dropped.
  sed -e 's/^[^:]*: //' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d' | sort -u |
    while read -r file; do
      printf '%s ' "${file//$source_dir/.}"
      sha256sum < "$file"
    done
} | sha256sum | cut -d' ' -f1 > "$output.sum.new"
mv "$output.sum.new" "$output.sum"
