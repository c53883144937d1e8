# Sourced by the trial scripts. start_trial NAME [BUILD DIR (build/release)] sets $build and $reg (its registry
# tool), makes $scratch (a new folder, removed at exit) and the demo product from that build (its extension too,
# where the build has one) in $scratch/product.
start_trial() {
  build=$(realpath "${2:-build/release}")
  reg="$build/platform/machine-reg/machine-reg"
  scratch=$(mktemp -d "/tmp/quenor-$1-trial.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  local extension=() library
  library=$(find "$build/extension" -name 'libQuenorStudio.so' -print -quit 2>/dev/null || true)
  [ -n "$library" ] && extension=(--extension "$library")
  "$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" "${extension[@]}" \
    "$scratch/product" >/dev/null
}
