# Sourced by the trial scripts: make_demo_product FOLDER makes the demo product from the build in $build
# (its extension too, where the build has one) into FOLDER.
make_demo_product() {
  local extension=() library
  library=$(find "$build/extension" -name 'libQuenorStudio.so' -print -quit 2>/dev/null || true)
  [ -n "$library" ] && extension=(--extension "$library")
  "$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" "${extension[@]}" "$1" >/dev/null
}
