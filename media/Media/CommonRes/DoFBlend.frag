#version 120
// Blends from the sharp picture through a lightly softened one to the blurred one by the depth
// pass's value for each pixel. With BLOOM the glow of the bright parts is added on top.
uniform sampler2D sceneTex;
uniform sampler2D blurTex;
uniform sampler2D depthTex;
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
    vec3 sharp = texture2D(sceneTex, uv).rgb;
    vec2 s = pixelSizeScene.xy;
    vec3 soft = (texture2D(sceneTex, uv + vec2(s.x, s.y)).rgb + texture2D(sceneTex, uv + vec2(-s.x, s.y)).rgb +
                 texture2D(sceneTex, uv + vec2(s.x, -s.y)).rgb + texture2D(sceneTex, uv - s).rgb) * 0.25;
    vec2 b = pixelSizeBlur.xy * 0.5;
    vec3 blurred = (texture2D(blurTex, uv + vec2(b.x, b.y)).rgb + texture2D(blurTex, uv + vec2(-b.x, b.y)).rgb +
                    texture2D(blurTex, uv + vec2(b.x, -b.y)).rgb + texture2D(blurTex, uv - b).rgb) * 0.25;
    vec3 c = amount < 0.3 ? mix(sharp, soft, amount / 0.3) : mix(soft, blurred, (amount - 0.3) / 0.7);
#ifdef BLOOM
    // The glow goes on after the blend rather than being blurred with the picture: it is far
    // smoother than any blur of the depth of field, which would leave it as it is.
    c += texture2D(bloomTex, uv).rgb * bloomStrength;
#endif
    gl_FragColor = vec4(c, 1.0);
}
