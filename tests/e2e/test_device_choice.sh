#!/usr/bin/env bash
# Choosing the device under Xvfb: a kind whose OpenGL context this machine cannot give ends the
# start with the reason and exit status 3 before any window shows (the driver is told to offer
# too old a version), an unknown kind is a usage error (status 2), and each kind draws the play
# scene's first picture.
source "$2/tests/e2e/common.sh" device_choice "$@"

xs_start
expect_refusal() {
  local want=$1 text=$2 status=0
  shift 2
  env "$@" > "$dir/refused.log" 2>&1 || status=$?
  ((status == want)) || fail "$* ended with $status, not $want: $(cat "$dir/refused.log")"
  grep -q -- "$text" "$dir/refused.log" || fail "$* did not say '$text': $(cat "$dir/refused.log")"
}
expect_refusal 3 "the es device cannot start here: no OpenGL ES 3.0 context" \
  MESA_GLES_VERSION_OVERRIDE=2.0 "$binary" --device es
expect_refusal 3 "the core device cannot start here: no OpenGL 3.3 core context" \
  MESA_GL_VERSION_OVERRIDE=3.0 "$binary" --device core
expect_refusal 2 "--device needs fixed, core or es, not 'vulkan'" "$binary" --device vulkan
expect_refusal 2 "TARKVANE_DEVICE names no device: 'metal'" TARKVANE_DEVICE=metal "$binary"
[[ -z "$(xdotool search --name "$title" 2>/dev/null)" ]] || fail "a refused start showed a window"

# Each kind draws the textured octopus and scallops, and the field's dark grid lines.
read -r gx gy <<< "$(project 0 0 20)"
for kind in fixed core es; do
  shoot_game_in "$root" "$dir/$kind.png" "$binary" --device "$kind"
  model=$(untextured_model "$dir/$kind.png")
  [[ -z "$model" ]] || fail "$kind device: the model at $model shows no texture"
  (( $(count_dark "$dir/$kind.png" "$gx" "$gy" 40 40) > 20 )) || fail "$kind device: no grid lines at $gx,$gy"
done
echo "device choice: ok"
