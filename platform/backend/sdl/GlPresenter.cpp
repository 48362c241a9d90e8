/*
 * Draws a scene of 8-bit surfaces through GL and puts it on the window. Create makes the context
 * and picks how pixels reach the GPU: surface memory read directly, a mapped ring, or plain
 * uploads. For each frame, Draw first asks for the damage, then brings the palette and layers up
 * to date, which clears the surfaces' dirty marks, and then paints the layers in scene order;
 * Present copies or swaps the result. The changed rectangles, the layer map and the invalid flag
 * are shared between these steps, so their order matters.
 */
#include "platform/backend/sdl/GlPresenter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend/sdl/GlDamage.h"
#include "platform/backend/sdl/GlFunctions.h"
#include "platform/backend/sdl/PresenterChoice.h"

// Expands the same list that declares the struct's pointers, this time as lookups of "gl" plus
// each name. It stops at the first one missing, leaving the later pointers null.
bool GlFunctions::Load() {
#define QUORBS_GL(type, name) \
  if (!(name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)))) return false;
#include "platform/backend/sdl/GlFunctions.inc"
#undef QUORBS_GL
  BufferStorage = reinterpret_cast<PFNGLBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glBufferStorage"));
  return true;
}

namespace {

// The layer quad covers the surface's screen rectangle; each fragment fetches its own
// surface pixel and that index's palette entry.
const char* VertexSource = R"(
uniform ivec4 Layer;   // x, y, width, height in screen pixels (y down)
uniform ivec2 Screen;  // drawable width, height
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vec2 p = vec2(Layer.xy) + corner * vec2(Layer.zw);
  gl_Position = vec4(p.x / float(Screen.x) * 2.0 - 1.0, 1.0 - p.y / float(Screen.y) * 2.0, 0.0, 1.0);
}
)";

// SHARED: the surface is a buffer texture over its own memory, rows of Layer.z bytes.
const char* FragmentSource = R"(
uniform ivec4 Layer;
uniform ivec2 Screen;
#ifdef SHARED
uniform usamplerBuffer Surface;
#else
uniform usampler2D Surface;
#endif
uniform sampler2D Palette;
out vec4 Colour;
void main() {
  ivec2 screen = ivec2(int(gl_FragCoord.x), Screen.y - 1 - int(gl_FragCoord.y));
  ivec2 texel = screen - Layer.xy;
#ifdef SHARED
  uint index = texelFetch(Surface, texel.y * Layer.z + texel.x).r;
#else
  uint index = texelFetch(Surface, texel, 0).r;
#endif
  Colour = vec4(texelFetch(Palette, ivec2(int(index), 0), 0).rgb, 1.0);
}
)";

// The source is passed as two strings because #version has to come before everything else, and the
// SHARED define has to precede the code it switches. Returns 0 on failure, which Build tests.
unsigned Compile(GlPresenter::Gl& gl, GLenum kind, const char* source, bool shared) {
  unsigned s = gl.CreateShader(kind);
  const char* parts[] = {shared ? "#version 330 core\n#define SHARED\n" : "#version 330 core\n", source};
  gl.ShaderSource(s, 2, parts, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "quorbs: shader did not compile: %s\n", log);
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::unique_ptr<GlPresenter> GlPresenter::Create(SDL_Window* window, bool vsync, GlUploadPath upload,
                                                 bool copyChanged) {
  // SDL reads the version and profile when it creates the context, so they are set before that
  // call.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
  std::unique_ptr<GlPresenter> p(new GlPresenter());
  p->window_ = window;
  p->context_ = SDL_GL_CreateContext(window);
  // From here on, each early return destroys the half-built presenter, and its destructor releases
  // whatever was made so far.
  if (!p->context_) return nullptr;
  p->gl_ = std::make_unique<Gl>();
  Gl& gl = *p->gl_;
  if (!gl.Load()) return nullptr;
  // Holds what the driver granted, not what was asked for: SDL returns 0 only when the interval
  // was accepted.
  p->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);

  // Built even when memory will be shared, because FollowShared can fall back to textures in the
  // middle of a run.
  if (!p->Build(p->textures_, false)) return nullptr;
  gl.GenVertexArrays(1, &p->vao_);

  gl.GenTextures(1, &p->paletteTexture_);
  gl.BindTexture(GL_TEXTURE_2D, p->paletteTexture_);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Only reserves the 256 entries; the first Draw fills them, since invalid_ starts out true.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Surface rows are tightly packed bytes. With GL's default alignment of 4, a run 30 bytes wide
  // would be read as rows 32 bytes apart.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.Disable(GL_FRAMEBUFFER_SRGB);
  gl.Disable(GL_BLEND);
  if (gl.GetError() != GL_NO_ERROR) return nullptr;
  const bool software = IsSoftwareRenderer(p->Renderer());
  // Auto shares memory on a software renderer and tries the ring on others. If sharing is refused
  // here, the ring is not started either, and changes are uploaded straight from the surfaces.
  if (upload == GlUploadPath::Shared || (upload == GlUploadPath::Auto && software)) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    p->shared_ = CanShareMemory(gl, static_cast<std::size_t>(dw) * dh) && p->Build(p->buffers_, true);
  } else if (upload == GlUploadPath::Mapped || upload == GlUploadPath::Auto) {
    p->ring_.Start(gl);
  }
  // Tests the granted interval, so a refused vsync also allows copying.
  if (!p->vsync_ && copyChanged) p->sub_.Start(window);
  return p;
}

// May leave a program name behind when linking fails; the destructor deletes it.
bool GlPresenter::Build(Program& program, bool shared) {
  Gl& gl = *gl_;
  unsigned vs = Compile(gl, GL_VERTEX_SHADER, VertexSource, shared);
  unsigned fs = Compile(gl, GL_FRAGMENT_SHADER, FragmentSource, shared);
  if (!vs || !fs) return false;
  program.name = gl.CreateProgram();
  gl.AttachShader(program.name, vs);
  gl.AttachShader(program.name, fs);
  gl.LinkProgram(program.name);
  // A shader still attached is only marked for deletion and goes away with its program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = 0;
  gl.GetProgramiv(program.name, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  program.uLayer = gl.GetUniformLocation(program.name, "Layer");
  program.uScreen = gl.GetUniformLocation(program.name, "Screen");
  program.uSurface = gl.GetUniformLocation(program.name, "Surface");
  program.uPalette = gl.GetUniformLocation(program.name, "Palette");
  return true;
}

GlPresenter::~GlPresenter() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    // Create can fail before the entry points are loaded, in which case there is nothing to
    // release but the context. GL objects go first, while their context is still current.
    if (gl_ && gl_->DeleteTextures) {
      ring_.Stop();
      for (auto& [id, t] : layers_) {
        gl_->DeleteTextures(1, &t.name);
        t.shared.Drop(*gl_);
      }
      if (paletteTexture_) gl_->DeleteTextures(1, &paletteTexture_);
      if (vao_) gl_->DeleteVertexArrays(1, &vao_);
      if (textures_.name) gl_->DeleteProgram(textures_.name);
      if (buffers_.name) gl_->DeleteProgram(buffers_.name);
    }
    SDL_GL_DeleteContext(context_);
  }
}

void GlPresenter::Draw(Scene& scene) {
  Gl& gl = *gl_;
  SDL_GL_MakeCurrent(window_, context_);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  gl.Viewport(0, 0, dw, dh);
  const HardwarePalette& pal = scene.palette ? *scene.palette : TheHardwarePalette();
  // Where the back buffer keeps the last frame (it is copied, never swapped), only the
  // changed rectangles are drawn and copied; a moved palette recolours everything.
  const bool sameLayout = damage_.Take(scene, dw, dh, changed_);
  // Each condition guards the pixels outside the rectangles: the back buffer must still hold the
  // last frame, with the same layout and the same colours. Take is called on its own line above so
  // that it records the layout on every frame, whatever the other conditions say.
  const bool partial = sub_.Running() && sameLayout && !invalid_ && pal.Version == paletteVersion_;
  if (!partial) changed_.assign(1, RECT{0, 0, dw, dh});
  // A layer covering the whole drawable (the desktop always does) leaves nothing to clear.
  bool coversAll = false;
  for (const SceneLayer& l : scene.layers)
    coversAll |= l.surface && l.x <= 0 && l.y <= 0 && l.x + l.surface->Width >= dw && l.y + l.surface->Height >= dh;
  gl.ClearColor(0, 0, 0, 1);
  // Start of a mark and sweep: the upload or follow step marks the layers still in the scene, and
  // the loop at the end deletes the rest.
  for (auto& [id, t] : layers_) t.used = false;
  if (shared_ && !FollowShared(scene)) invalid_ = true;  // the textures take it all, fresh
  // Chosen after FollowShared, which may just have turned sharing off.
  const Program& program = shared_ ? buffers_ : textures_;
  gl.UseProgram(program.name);
  gl.BindVertexArray(vao_);
  gl.Uniform2i(program.uScreen, dw, dh);
  gl.Uniform1i(program.uSurface, 0);
  gl.Uniform1i(program.uPalette, 1);

  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, paletteTexture_);
  // The version alone is not enough: on the first frame it could equal the initial 0 while the
  // texture still has no contents.
  if (invalid_ || pal.Version != paletteVersion_) {
    std::uint8_t rgba[256 * 4];
    for (int i = 0; i < 256; ++i) {
      rgba[i * 4] = pal.Entries[i].peRed;
      rgba[i * 4 + 1] = pal.Entries[i].peGreen;
      rgba[i * 4 + 2] = pal.Entries[i].peBlue;
      rgba[i * 4 + 3] = 255;
    }
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    paletteVersion_ = pal.Version;
  }

  // Surface textures are bound to the active unit from here on; left on unit 1, they would replace
  // the palette.
  gl.ActiveTexture(GL_TEXTURE0);
  if (!shared_) UploadChanged(scene);
  if (partial) gl.Enable(GL_SCISSOR_TEST);
  for (const RECT& r : changed_) {
    // Scissor boxes count rows from the bottom: on a drawable 480 high, a rectangle from row 100
    // to 150 starts at 480 - 150 = 330.
    if (partial) gl.Scissor(r.left, dh - r.bottom, r.Width(), r.Height());
    if (!coversAll) gl.Clear(GL_COLOR_BUFFER_BIT);
    // Later layers are painted over earlier ones, the same order CoveredAbove relies on.
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
      const SceneLayer& l = scene.layers[i];
      if (!l.surface || l.surface->Width <= 0 || l.surface->Height <= 0) continue;
      if (CoveredAbove(scene, i, dw, dh)) continue;  // kept up to date, but nothing of it shows
      const LayerTexture& t = layers_[l.id];
      if (shared_)
        gl.BindTexture(GL_TEXTURE_BUFFER, t.shared.Texture());
      else
        gl.BindTexture(GL_TEXTURE_2D, t.name);
      gl.Uniform4i(program.uLayer, l.x, l.y, l.surface->Width, l.surface->Height);
      // No vertex data is needed: gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1) and
      // (1,1).
      gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
  }
  if (partial) gl.Disable(GL_SCISSOR_TEST);
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (!it->second.used) {
      if (it->second.name) gl.DeleteTextures(1, &it->second.name);
      it->second.shared.Drop(gl);
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
  invalid_ = false;
}

bool GlPresenter::FollowShared(Scene& scene) {
  Gl& gl = *gl_;
  for (const SceneLayer& l : scene.layers) {
    Surface* s = const_cast<Surface*>(l.surface);
    if (!s || s->Width <= 0 || s->Height <= 0) continue;
    LayerTexture& t = layers_[l.id];
    t.used = true;
    // Follow returns at once while the surface keeps its memory and size, so in a steady scene
    // this loop makes no GL calls.
    if (!t.shared.Follow(gl, *s)) {
      std::fprintf(stderr, "quorbs: GL refused a surface's memory; uploading its changes instead\n");
      // One refusal ends sharing for all layers, because Draw uses a single program for the whole
      // frame. Textures made afterwards take whole surfaces, so dirty marks already cleared here
      // lose nothing.
      for (auto& [id, other] : layers_) other.shared.Drop(gl);
      shared_ = false;
      return false;
    }
    s->ClearDirty();  // the shader reads the memory itself
  }
  return true;
}

// Works in two passes: the first gathers every layer's runs and their total size, which the ring
// must know before it hands out room; the second writes the pixels.
void GlPresenter::UploadChanged(Scene& scene) {
  Gl& gl = *gl_;
  // New or resized textures and a lost screen take the whole surface from its memory
  // (rare); a frame's changed runs go through the mapped ring when there is one.
  runs_.clear();
  runLayers_.clear();
  std::size_t bytes = 0;
  for (const SceneLayer& l : scene.layers) {
    Surface* s = const_cast<Surface*>(l.surface);
    if (!s || s->Width <= 0 || s->Height <= 0) continue;
    LayerTexture& t = layers_[l.id];
    t.used = true;
    // A changed size needs new storage, and TexImage2D then fills it from the whole surface, so no
    // runs are gathered for that layer.
    const bool fresh = !t.name || t.w != s->Width || t.h != s->Height;
    if (!t.name) gl.GenTextures(1, &t.name);
    gl.BindTexture(GL_TEXTURE_2D, t.name);
    if (fresh) {
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, s->Width, s->Height, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                    s->Pixels.data());
      t.w = s->Width;
      t.h = s->Height;
    } else if (invalid_) {
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s->Width, s->Height, GL_RED_INTEGER, GL_UNSIGNED_BYTE, s->Pixels.data());
    } else {
      const std::size_t before = runs_.size();
      AppendDirtyRuns(*s, runs_);
      for (std::size_t r = before; r < runs_.size(); ++r) bytes += static_cast<std::size_t>(runs_[r].w) * runs_[r].h;
      // The end is an index into the shared run list: a first layer with 3 runs and a second with
      // 2 get the ends 3 and 5. Layers without runs are left out.
      if (runs_.size() > before) runLayers_.push_back(LayerRuns{&l, runs_.size()});
    }
    s->ClearDirty();
  }
  if (runs_.empty()) return;

  std::uint8_t* room = ring_.BeginFrame(bytes);
  // While this buffer is bound, the pointer argument of TexSubImage2D is an offset into it, not an
  // address.
  if (room) gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, ring_.Buffer());
  std::size_t offset = 0, r = 0;
  for (const LayerRuns& layer : runLayers_) {
    const Surface& s = *layer.layer->surface;
    gl.BindTexture(GL_TEXTURE_2D, layers_[layer.layer->id].name);
    // Reading straight from the surface, a run's rows lie s.Width bytes apart, not run.w.
    if (!room) gl.PixelStorei(GL_UNPACK_ROW_LENGTH, s.Width);
    for (; r < layer.end; ++r) {
      const UploadRun& run = runs_[r];
      if (!room) {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, run.x, run.y, run.w, run.h, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                         s.Row(run.y) + run.x);
        continue;
      }
      // The run's rows packed tightly: the texture reads them as rows of run.w bytes.
      std::uint8_t* to = room + offset;
      for (int y = run.y; y < run.y + run.h; ++y, to += run.w) std::memcpy(to, s.Row(y) + run.x, run.w);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, run.x, run.y, run.w, run.h, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                       reinterpret_cast<const void*>(ring_.FrameOffset() + offset));
      // Advances exactly as the sum above counted: a run of 64 x 16 takes 1024 bytes.
      offset += static_cast<std::size_t>(run.w) * run.h;
    }
  }
  if (room) {
    // Left bound, it would make the next palette or whole-surface upload treat its memory address
    // as an offset. EndFrame comes after the last upload so that its fence covers them all.
    gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    ring_.EndFrame();
  } else {
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
}

std::string GlPresenter::Renderer() const {
  const auto* r = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER));
  return r ? r : "";
}

// Copies the rectangles Draw left in changed_, which is the whole drawable when the frame was not
// partial.
void GlPresenter::Present(Scene& scene) {
  Draw(scene);
  if (sub_.Running()) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    sub_.Copy(changed_, dh);
  } else {
    SDL_GL_SwapWindow(window_);
  }
  if (shared_) {
    // The surfaces change again as soon as this returns: the GPU must be done reading
    // them (on a renderer that runs on the CPU the swap already waited for the frame).
    GLsync done = gl_->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The wait gives up after one second (the timeout is in nanoseconds).
    gl_->ClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    gl_->DeleteSync(done);
  }
}

void GlPresenter::DrawAndFinish(Scene& scene) {
  Draw(scene);
  gl_->Finish();
}

// Reads the back buffer, so it belongs before any swap.
std::vector<std::uint32_t> GlPresenter::ReadPixels() {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(dw) * dh), pixels(rgba.size());
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_->ReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows run from the bottom, its bytes are R, G, B, A.
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      // With 480 rows, output row 0 comes from GL's row 479.
      const auto* c = reinterpret_cast<const std::uint8_t*>(&rgba[static_cast<std::size_t>(dh - 1 - y) * dw + x]);
      pixels[static_cast<std::size_t>(y) * dw + x] = 0xFF000000u | std::uint32_t{c[0]} << 16 |
                                                     std::uint32_t{c[1]} << 8 | c[2];
    }
  return pixels;
}
