#version 120
// Blends from the sharp picture through a lightly softened one to the blurred one by how far
// each pixel lies from the sharp range, from the depth the scene was drawn with. With BLOOM the
// glow of the bright parts is added on top.
uniform sampler2D sceneTex;  // filtered
uniform sampler2D blurTex;   // the blurred picture at a quarter of the size, filtered
uniform sampler2D depthTex;  // the scene's depth buffer, 0 at the near clip to 1 at the far one
uniform vec4 dofParams;      // near limit, focal distance, far limit, largest blur in front
uniform vec2 depthToDistance; // distance along the view = x / (2 depth - 1 + y)
uniform vec3 pixelSizeScene; // one scene pixel in texture coordinates
uniform vec3 pixelSizeBlur;  // one quarter-size pixel in texture coordinates
#ifdef BLOOM
uniform sampler2D bloomTex;  // the glow, 128 x 128
uniform float bloomStrength; // how strongly it is added
#endif
varying vec2 uv;

// How blurred a pixel should be: 0 at the focal distance, rising to 1 at the far limit and
// beyond (the sky, never drawn into the depth, is at the far clip). In front of the focus it
// rises towards the near limit only up to dofParams.w, so close things soften without swamping
// the view.
float blurAmount(float depth)
{
    // The denominator is negative for every depth; held so at the far clip of an infinite one.
    float distance = depthToDistance.x / min(2.0 * depth - 1.0 + depthToDistance.y, -1e-7);
    float focal = dofParams.y;
    if (distance < focal)
        return dofParams.w * clamp((focal - distance) / max(focal - dofParams.x, 0.001), 0.0, 1.0);
    return clamp((distance - focal) / max(dofParams.z - focal, 0.001), 0.0, 1.0);
}

void main()
{
    float amount = blurAmount(texture2D(depthTex, uv).r);
    // Up to 0.3 the picture softens: two filtered taps move from the pixel itself out to half
    // a pixel off it on either side of a diagonal, where each is the mean of a 2 x 2 box.
    vec2 s = pixelSizeScene.xy * (0.5 * min(amount / 0.3, 1.0));
    vec3 soft = 0.5 * (texture2D(sceneTex, uv + s).rgb + texture2D(sceneTex, uv - s).rgb);
    // Beyond that the blurred picture takes over, read half a quarter-size pixel off on either
    // side of a diagonal: the filtered taps smooth the steps of the small picture.
    vec2 b = 0.5 * pixelSizeBlur.xy;
    vec3 blurred = 0.5 * (texture2D(blurTex, uv + b).rgb + texture2D(blurTex, uv - b).rgb);
    vec3 c = mix(soft, blurred, max(amount - 0.3, 0.0) / 0.7);
#ifdef BLOOM
    // The glow goes on after the blend rather than being blurred with the picture: it is far
    // smoother than any blur of the depth of field, which would leave it as it is.
    c += texture2D(bloomTex, uv).rgb * bloomStrength;
#endif
    gl_FragColor = vec4(c, 1.0);
}
