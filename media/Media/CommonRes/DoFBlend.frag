#version 120
// Blends from the sharp picture through a lightly softened one to the blurred one by the depth
// pass's value for each pixel. With BLOOM the glow of the bright parts is added on top.
uniform sampler2D sceneTex;  // filtered
uniform sampler2D blurTex;   // the blurred picture at a quarter of the size, filtered
uniform sampler2D depthTex;  // how blurred each pixel should be, 0 to 1
uniform vec3 pixelSizeScene; // one scene pixel in texture coordinates
uniform vec3 pixelSizeBlur;  // one quarter-size pixel in texture coordinates
#ifdef BLOOM
uniform sampler2D bloomTex;  // the glow, 128 x 128
uniform float bloomStrength; // how strongly it is added
#endif
varying vec2 uv;

void main()
{
    float amount = texture2D(depthTex, uv).r;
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
