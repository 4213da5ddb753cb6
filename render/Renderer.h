#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Math.h"
#include "platform/Store.h"
#include "render/AtlasIndex.h"
#include "render/Canvas.h"
#include "render/Image.h"
#include "render/PictureDetail.h"
#include "render/TextLayout.h"

namespace ts {

class Scene;
class ParticleEffect;
class Camera;
class UIElement;

// Reads the picture atlas again: halved `level` times (none for -1) into `atlas`, and
// full-detail copies of `rects` into `copies`, in their order. False with the reason.
using PictureReader =
    Callback<bool(int level, const std::vector<AtlasEntry>& rects, Image& atlas,
                       std::vector<Image>& copies, std::string& error)>;

// The two atlases baked at build time, decoded.
struct AtlasSet {
  PictureIndex pictures;
  Image pictureImage;  // RGBA, premultiplied alpha, halved `pictureLevel` times
  int pictureLevel = 0;
  // Full-detail copies of some pictures, for an atlas that is halved.
  std::vector<AtlasEntry> detailRects;
  std::vector<Image> detailImages;
  FontIndex font;
  Image glyphImage;  // grey: the glyphs' distance fields, halved `glyphLevel` times
  int glyphLevel = 0;
  // Textures the caller already holds the images in (the web page has the browser upload
  // its decoded bitmaps); the renderer takes them over. 0: it uploads the images above.
  unsigned pictureTexture = 0;
  unsigned glyphTexture = 0;
  // How to get more detail later; without it the atlas must come at full detail.
  PictureReader reread;
  // The glyph atlas at full detail again, for a window grown past a halved one.
  Callback<bool(Image& glyphs, std::string& error)> rereadGlyphs;
};

// The index files of a folder's atlases (pictures.csv, and glyphs-LANG.csv of the
// player's language); false with the reason.
bool LoadAtlasIndexes(const std::string& folder, const std::string& language, AtlasSet& out,
                      std::string& error);
// The images (pictures.png, glyphs-LANG.png) of indexes already read: the picture atlas
// halved `level` times with full-detail copies of `detail`, the glyph atlas halved once
// when `level` is above 0, and readers for more. With `copiesOnly` and `level` above 0, no
// atlas: the renderer then keeps each picture in a texture of its own, made as it shows.
bool LoadAtlasImages(const std::string& folder, const std::string& language, int level,
                     std::vector<AtlasEntry> detail, AtlasSet& out, std::string& error,
                     bool copiesOnly = false);
// The glyph atlas of another language alone (its index and image), halved once when
// `halved`, for a language switched while the game runs.
bool LoadGlyphAtlas(const std::string& folder, const std::string& language, bool halved,
                    AtlasSet& out, std::string& error);

// Draws a scene with OpenGL ES 3.0 (WebGL2): the active view in its viewport rectangle
// with bars in the room's tone outside it (a view change cross-fades from the view before),
// then the UI layer in the 1080 x 1920 reference layout, then whatever the caller draws on
// the overlay (adverts). How it all must look: docs/look.md. Reads the scene, never changes it,
// except that it tells each picture where it lies in the atlas. Given a way to read the
// picture atlas again, it keeps it only as detailed as the screen needs (PictureDetail.h).
class Renderer : public Canvas {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // With the GL context current: compiles the UI shaders, builds the meshes and uploads
  // the atlases (the 3D shaders, which draw the particles too, are compiled when first
  // drawn with). False
  // with the reason in `error`.
  bool Init(const AtlasSet& atlases, std::string& error);
  // Init in two halves, for a GPU in another process: Begin asks for everything and waits
  // for nothing, so that the caller can work while the shaders compile; Complete then
  // looks at the result (false with the reason in `error`). Nothing draws in between.
  // `ui`, when set, is the UI program from its shaders (UiShaders.h), compiled and
  // linked already with the context (the web page does it while the code loads); Begin
  // then takes it, and Complete looks at it, instead of making its own.
  struct LinkedProgram {
    unsigned program, vertex, fragment;  // all 0 when {}
  };
  void Begin(const AtlasSet& atlases, const LinkedProgram& ui = {});
  bool Complete(std::string& error);
  // With the GL context current: draws text from the glyph atlas of `atlases` (its font,
  // its image or texture, its reader) from now on; the pictures stay.
  void ReplaceGlyphs(const AtlasSet& atlases);
  // Whether the glyph atlas it draws from is halved (a new one should match).
  bool glyphsHalved() const { return m_glyphLevel > 0; }
  // Before Draw: screen rectangles (pixels, origin top left) outlined over the view, the
  // touch areas a touch would reach; empty for none.
  void SetOutlines(std::vector<Rect> outlines) { m_outlines = std::move(outlines); }
  // Where problems with the scene's content are told (once each): unknown meshes,
  // pictures missing from the atlas.
  void SetReporter(Reporter report) { m_report = std::move(report); }

  // One frame into the default framebuffer of `width` x `height` pixels; `dt` moves the
  // particles on (0 redraws the same frame).
  void Draw(const Scene& scene, int width, int height, float dt);
  // Before Draw, for the look of touches only: the UI element a touch is held on (drawn
  // pressed) and where this frame's touches began, in screen pixels (each leaves a ripple).
  void SetTouches(const UIElement* held, const std::vector<Vector2>& presses);
  // Canvas calls between these draw over everything drawn so far.
  void BeginOverlay(int width, int height);
  void EndOverlay();

  void FillRect(const Rect& r, Color color) override;
  bool DrawPicture(const Rect& r, const std::string& key, Color tint) override;
  void DrawText(const Rect& r, const std::string& text, float size, Color color,
                TextAlign align) override;

  // The framebuffer as RGBA, top row first.
  void ReadPixels(int width, int height, Image& out) const;
  // Where the reference UI layout lies on a screen, in pixels, origin top left.
  static Rect UiArea(const Scene& scene, int width, int height);

  const PictureIndex& pictures() const { return m_pictureIndex; }
  const FontIndex& font() const { return m_fontIndex; }
  // The glyph index and texture, for glyphs that come after Init (the web page draws them
  // while the game starts); text draws nothing until then. The texture before is deleted.
  void SetGlyphs(FontIndex font, unsigned texture);
  // Draws nothing visible with each kind of UI draw, each texture bound: a GPU that
  // compiles a draw's code when it first runs it compiles it now.
  void Prime(int width, int height);

 private:
  struct Gpu;
  struct Particles;
  void MakeMeshes();
  bool LitReady();
  void Draw3D(const Scene& scene, int width, int height, float dt);
  // Moves the particles on and draws them, with the lit program in use and the blended
  // draws' state.
  void DrawParticles(const Scene& scene, float dt);
  static const UIElement* Backdrop(const Scene& scene, int width, int height);
  void DrawUi(const Scene& scene, int width, int height, float dt, const UIElement* backdrop);
  // Copies the view just drawn (GL rectangle) for a fade that may follow.
  void KeepStill(int x, int y, int w, int h);
  void FlushUi();
  void ResolvePictures(const Scene& scene);
  void ReportOnce(const std::string& what);
  // Which texture a picture is drawn from, and where in it (normalised).
  struct PictureTexture {
    unsigned texture;
    Rect rect;
  };
  // `ui`: drawn by the UI this frame (a copy it shows is kept across rooms).
  PictureTexture TextureOf(const AtlasEntry& entry, bool ui);
  // Makes the copies of `wanted` that are missing or coarser than asked, in one read of the
  // atlas file: full-detail copies over a halved atlas, or, with every picture in a texture
  // of its own, each at its level.
  void AddCopies(const std::vector<PictureNeed>& wanted);
  // Before a frame: the atlas as detailed as the screen needs, and full-detail copies of
  // what the halved atlas cannot show.
  void MatchDetailToScreen(const Scene& scene, int width, int height);
  void PushPicture(const Rect& r, const AtlasEntry& entry, Color tint);
  void PushQuad(const Rect& r, float u0, float v0, float u1, float v1, Color c, float mode,
                unsigned picturesTexture = 0, const float* shape = nullptr);
  // A rounded rectangle, or with `band` > 0 only its rim of that width (pixels).
  void PushRounded(const Rect& r, Color c, float radius, float band);

  std::unique_ptr<Gpu> m_gpu;
  PictureIndex m_pictureIndex;
  FontIndex m_fontIndex;
  Reporter m_report = ReportToStderr;
  std::vector<std::string> m_reported;  // few, and rare: a list will do
  FlatMap<const ParticleEffect*, std::unique_ptr<Particles>> m_particles;
  std::vector<float> m_uiVertices;
  // Runs of UI vertices that draw with one pictures texture (0: any), from `first` on.
  struct UiBatch {
    size_t first;
    unsigned pictures;
  };
  std::vector<UiBatch> m_uiBatches;
  int m_pictureLevel = 0;  // times the uploaded picture atlas is halved
  // No atlas texture: each picture has a texture of its own, halved `m_pictureLevel`
  // times unless drawn larger, made when first drawn (a desktop window that halves them).
#ifdef __EMSCRIPTEN__
  static constexpr bool m_ownTextures = false;  // the page uploads the atlas whole
#else
  bool m_ownTextures = false;
#endif
  PictureReader m_reread;
  int m_glyphLevel = 0;
  Callback<bool(Image&, std::string&)> m_rereadGlyphs;
  std::vector<AtlasEntry> m_detailAsked;  // drawn too large last frame
  std::vector<GlyphQuad> m_glyphScratch;
  int m_width = 0, m_height = 0;
  float m_time = 0;
  uint64_t m_frame = 0;  // frames drawn
#ifndef __EMSCRIPTEN__
  // The room the eye was in at the last 3D frame: found, then its inside's corners.
  std::array<float, 7> m_lastRoom{};
#endif
  // The view of the last frame, to tell a cut from a still view.
  const Camera* m_lastView = nullptr;
  Vector3 m_lastForward, m_lastEye;
  float m_fade = 0;  // seconds left of the fade from the picture before the cut
  Rect m_fadeRect;   // where the view lies on the screen, origin top left
  Color m_tone{0.05f, 0.05f, 0.07f, 1};       // of the room last seen
  Color m_titleTone{0.06f, 0.055f, 0.09f, 1};  // around the title and its pages
  const UIElement* m_held = nullptr;
  struct Ripple {
    Vector2 at;
    float age;
  };
  std::vector<Ripple> m_ripples;
  std::vector<Rect> m_outlines;
};

}  // namespace ts
