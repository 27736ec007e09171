# Overrides switches of a copied settings file (sourced, bash): override_settings FILE "NAME=VALUE ...",
# e.g. "RenderSetting_UseDOF=false RenderSetting_UseHDR=false". An unknown name is an error.
override_settings() {
  local file="$1" pair name value
  for pair in $2; do
    name="${pair%%=*}" value="${pair#*=}"
    grep -q "<$name type=" "$file" || { echo "no setting $name in $file" >&2; return 1; }
    sed -i "s|<$name type=\"\([a-z]*\)\" value=\"[^\"]*\" />|<$name type=\"\1\" value=\"$value\" />|" "$file"
  done
}
