#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <fmt/format.h>

#include "platform/render/NativeTexture.h"
#include "platform/render/NativeWindow.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

struct Batch {
  std::shared_ptr<Texture> texture;
  glm::ivec2 textureSize{0, 0};  // when submitted: a texture that grows by then keeps its pixels, not its uv
  BlendMode blend = BlendMode::Alpha;
  std::optional<Rect> clip;
  int firstVertex = 0;
  int firstIndex = 0;
  int indexCount = 0;
};

std::uint8_t Multiply(std::uint8_t value, float factor) {
  const float v = static_cast<float>(value) * factor;
  if (!(v > 0)) return 0;
  return static_cast<std::uint8_t>(std::min(255.0f, v + 0.5f));
}

// The vertex colour times the tint, then greyed: a grey image stays grey whatever its tint.
Color8 Colored(Color8 c, const Paint& paint) {
  c = {Multiply(c.r, paint.tint.r), Multiply(c.g, paint.tint.g), Multiply(c.b, paint.tint.b),
       Multiply(c.a, paint.tint.a)};
  if (paint.grey) {
    const auto grey = static_cast<std::uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
    c = {grey, grey, grey, c.a};
  }
  return c;
}

// The offscreen picture is drawn at this many pixels per target pixel and averaged down when read: the software
// renderer has no smoothing of its own, and this gives edges, lines and scaled pictures their smoothness. Text,
// placed on whole target pixels, comes back exactly as rasterised.
constexpr int kSupersample = 2;

// Positions are kept within this many pixels of the target, so that no renderer meets a huge number.
constexpr float kFarthest = 1e6f;

// A vertex part of the way from a to b, every attribute in proportion.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
  auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {a.position + (b.position - a.position) * t,
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          a.uv + (b.uv - a.uv) * t};
}

// The software renderer reads far past a texture's end when it fills a large textured triangle (a picture
// turned a little and scaled up over the whole target, say): it is given no textured triangle wider or taller
// than this many pixels.
constexpr float kLargestSoftwareTriangle = 256;

bool IsLarge(const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto span = [](glm::vec2 d) { return std::max(std::abs(d.x), std::abs(d.y)); };
  return std::max({span(a.position - b.position), span(b.position - c.position), span(c.position - a.position)}) >
         kLargestSoftwareTriangle;
}

// Appends triangle (a, b, c) to `vertices` and `indices`, halving its sides until no piece is large.
void AppendSplit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& vertices,
                 std::vector<std::int32_t>& indices, int depth = 0) {
  if (depth < 12 && IsLarge(a, b, c)) {
    const Vertex ab = Between(a, b, 0.5f), bc = Between(b, c, 0.5f), ca = Between(c, a, 0.5f);
    AppendSplit(a, ab, ca, vertices, indices, depth + 1);
    AppendSplit(ab, b, bc, vertices, indices, depth + 1);
    AppendSplit(ca, bc, c, vertices, indices, depth + 1);
    AppendSplit(ab, bc, ca, vertices, indices, depth + 1);
    return;
  }
  const auto at = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {at, at + 1, at + 2});
}

SDL_BlendMode ToSdl(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Rect ToPixels(const Rect& r) {
  const int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const int right = static_cast<int>(std::ceil(r.Right())), bottom = static_cast<int>(std::ceil(r.Bottom()));
  return {left, top, right - left, bottom - top};
}

}  // namespace

struct Renderer::Impl {
  Window& window;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // headless only, kSupersample times the target size
  int scale = 1;                  // drawing pixels per target pixel
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  Color clear = Color::Black();
  bool cleared = false;
  std::vector<Vertex> vertices;
  std::vector<std::int32_t> indices;
  std::vector<Batch> batches;
  std::vector<Rect> clips;
  std::vector<Vertex> splitVertices;  // a batch's large textured triangles cut smaller, for a software renderer
  std::vector<std::int32_t> splitIndices;
  bool software = false;
  RenderStats stats;
  // Untextured additive triangles are drawn with a white texture: the software renderer blends only textured
  // triangles additively.
  std::shared_ptr<Texture> white = Texture::Create(Image(1, 1, {255, 255, 255, 255}));

  explicit Impl(Window& w) : window(w) {}

  ~Impl() {
    alive.reset();
    batches.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }

  void OpenHeadlessTarget() {
    const glm::ivec2 size = window.DrawableSize() * kSupersample;
    if (target && target->w == size.x && target->h == size.y) return;
    scale = kSupersample;
    // Textures of the old software renderer die with it; they are made again from their pixels on first use.
    alive = std::make_shared<int>(0);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    target = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) throw DisplayError(fmt::format("cannot make an offscreen picture: {}", SDL_GetError()));
    software = true;
  }

  SDL_Texture* Upload(Texture& texture) {
    Texture::Gpu* gpu = texture.GpuState();
    const glm::ivec2 size = texture.Size();
    if (size.x <= 0 || size.y <= 0) return nullptr;
    if (!gpu || gpu->renderer != renderer || gpu->rendererAlive.expired() || gpu->size != size) {
      auto made = std::make_unique<Texture::Gpu>();
      made->renderer = renderer;
      made->rendererAlive = alive;
      made->size = size;
      made->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
      if (!made->texture) return nullptr;
      SDL_SetTextureScaleMode(made->texture, SDL_ScaleModeLinear);
      SDL_UpdateTexture(made->texture, nullptr, texture.Pixels().rgba.data(), size.x * 4);
      gpu = made.get();
      texture.SetGpuState(std::move(made));
      texture.MarkUploaded();
    } else if (!texture.DirtyArea().Empty()) {
      const SDL_Rect area = ToPixels(texture.DirtyArea());
      const std::uint8_t* first =
          texture.Pixels().rgba.data() + (static_cast<std::ptrdiff_t>(area.y) * size.x + area.x) * 4;
      SDL_UpdateTexture(gpu->texture, &area, first, size.x * 4);
      texture.MarkUploaded();
    }
    return gpu->texture;
  }

  void Flush() {
    if (!cleared) {
      const Color8 c = clear.ToBytes();
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer);
      cleared = true;
    }
    if (scale != 1) {
      const auto factor = static_cast<float>(scale);
      for (Vertex& v : vertices) v.position *= factor;
    }
    for (const Batch& batch : batches) {
      if (batch.clip) {
        const auto factor = static_cast<float>(scale);
        const Rect& c = *batch.clip;
        const SDL_Rect clip = ToPixels({c.x * factor, c.y * factor, c.width * factor, c.height * factor});
        SDL_RenderSetClipRect(renderer, &clip);
      } else {
        SDL_RenderSetClipRect(renderer, nullptr);
      }
      const int nextVertex = &batch == &batches.back() ? static_cast<int>(vertices.size()) : (&batch + 1)->firstVertex;
      SDL_Texture* sdlTexture = nullptr;
      if (batch.texture) {
        RescaleUv(batch, nextVertex);
        sdlTexture = Upload(*batch.texture);
        if (!sdlTexture) continue;
        SDL_SetTextureBlendMode(sdlTexture, ToSdl(batch.blend));
      } else {
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(batch.blend));
      }
      Draw(sdlTexture, batch, nextVertex);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    Drop();
  }

  void Draw(SDL_Texture* texture, const Batch& batch, int nextVertex) {
    const Vertex* first = vertices.data() + batch.firstVertex;
    const std::int32_t* order = indices.data() + batch.firstIndex;
    const bool split = texture && software && [&] {
      for (int i = 0; i + 2 < batch.indexCount; i += 3) {
        if (IsLarge(first[order[i]], first[order[i + 1]], first[order[i + 2]])) return true;
      }
      return false;
    }();
    if (!split) {
      SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(first), nextVertex - batch.firstVertex,
                         order, batch.indexCount);
      return;
    }
    splitVertices.clear();
    splitIndices.clear();
    for (int i = 0; i + 2 < batch.indexCount; i += 3) {
      AppendSplit(first[order[i]], first[order[i + 1]], first[order[i + 2]], splitVertices, splitIndices);
    }
    SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(splitVertices.data()),
                       static_cast<int>(splitVertices.size()), splitIndices.data(),
                       static_cast<int>(splitIndices.size()));
  }

  // A texture that grew since the batch was submitted (the glyph atlas) kept its pixels where they were: the
  // texture coordinates shrink by the growth.
  void RescaleUv(const Batch& batch, int nextVertex) {
    const glm::ivec2 now = batch.texture->Size();
    if (now == batch.textureSize || batch.textureSize.x <= 0 || batch.textureSize.y <= 0) return;
    const glm::vec2 factor{static_cast<float>(batch.textureSize.x) / static_cast<float>(now.x),
                           static_cast<float>(batch.textureSize.y) / static_cast<float>(now.y)};
    for (int i = batch.firstVertex; i < nextVertex; ++i) vertices[static_cast<std::size_t>(i)].uv *= factor;
  }

  void Drop() {
    batches.clear();
    vertices.clear();
    indices.clear();
  }

  // Adds triangles to the frame. A mesh with an index outside its vertices, or a position that is not a number,
  // is dropped whole: a broken mesh draws nothing rather than something wild.
  void Submit(std::span<const Vertex> given, std::span<const std::int32_t> order, const Affine2* transform,
              const std::shared_ptr<Texture>& texture, const Paint& paint) {
    if (order.empty() || given.empty()) return;
    const auto count = static_cast<std::int32_t>(given.size());
    for (std::int32_t i : order) {
      if (i < 0 || i >= count) return;
    }
    const std::size_t start = vertices.size();
    for (const Vertex& v : given) {
      glm::vec2 p = transform ? transform->Apply(v.position) : v.position;
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        vertices.resize(start);
        return;
      }
      p = glm::vec2{std::clamp(p.x, -kFarthest, kFarthest), std::clamp(p.y, -kFarthest, kFarthest)};
      vertices.push_back({p, Colored(v.color, paint), v.uv});
    }
    const std::shared_ptr<Texture>& drawn = texture && paint.grey && !texture->Colourless() ? texture->Grey() : texture;
    Batch* batch = BatchFor(drawn, paint.blend, static_cast<int>(start));
    if (!batch) {
      vertices.resize(start);
      return;
    }
    const auto base = static_cast<std::int32_t>(start) - batch->firstVertex;
    for (std::int32_t i : order) indices.push_back(base + i);
    batch->indexCount += static_cast<int>(order.size());
    stats.triangles += static_cast<int>(order.size() / 3);
  }

  // The batch that triangles from `firstVertex` join: the last one when texture, blend and clip agree.
  Batch* BatchFor(const std::shared_ptr<Texture>& given, BlendMode blend, int firstVertex) {
    const std::shared_ptr<Texture>& texture = !given && blend == BlendMode::Additive ? white : given;
    std::optional<Rect> clip;
    if (!clips.empty()) {
      if (clips.back().Empty()) return nullptr;
      clip = clips.back();
    }
    if (!batches.empty()) {
      Batch& last = batches.back();
      if (last.texture == texture && last.blend == blend && last.clip == clip &&
          (!texture || last.textureSize == texture->Size())) {
        return &last;
      }
    }
    batches.push_back({texture, texture ? texture->Size() : glm::ivec2{0, 0}, blend, clip, firstVertex,
                       static_cast<int>(indices.size()), 0});
    ++stats.batches;
    return &batches.back();
  }
};

Renderer::Renderer(Window& window) : impl_(std::make_unique<Impl>(window)) {
  Window::Impl& native = window.Native();
  if (native.headless) {
    impl_->OpenHeadlessTarget();
    return;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (native.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  impl_->renderer = SDL_CreateRenderer(native.window, -1, flags);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(native.window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) throw DisplayError(fmt::format("cannot draw into the window: {}", SDL_GetError()));
  SDL_RendererInfo info{};
  impl_->software = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() = default;

glm::ivec2 Renderer::TargetSize() const {
  if (impl_->target) return glm::ivec2{impl_->target->w, impl_->target->h} / impl_->scale;
  glm::ivec2 size{0, 0};
  SDL_GetRendererOutputSize(impl_->renderer, &size.x, &size.y);
  return size;
}

void Renderer::BeginFrame(Color clear) {
  if (impl_->window.Headless()) impl_->OpenHeadlessTarget();
  impl_->Drop();
  impl_->clips.clear();
  impl_->clear = clear;
  impl_->cleared = false;
  impl_->stats = {};
}

void Renderer::Draw(const Mesh& mesh, const Affine2& transform, const std::shared_ptr<Texture>& texture,
                    const Paint& paint) {
  impl_->Submit(mesh.vertices, mesh.indices, &transform, texture, paint);
}

void Renderer::DrawProjected(std::span<const Vertex> vertices, std::span<const std::int32_t> indices,
                             const std::shared_ptr<Texture>& texture, const Paint& paint) {
  impl_->Submit(vertices, indices, nullptr, texture, paint);
}

void Renderer::FillRect(const Rect& area, Color color, const Affine2& transform) {
  Mesh mesh;
  mesh.AddRect(area, {0, 0, 1, 1}, color.ToBytes());
  Draw(mesh, transform);
}

void Renderer::PushClip(const Rect& area) {
  const glm::ivec2 size = TargetSize();
  const Rect bounds =
      impl_->clips.empty() ? Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)} : impl_->clips.back();
  impl_->clips.push_back(bounds.Intersect(area));
}

void Renderer::PushClip(const Rect& local, const Affine2& transform) {
  const glm::vec2 corners[] = {transform.Apply(local.Min()), transform.Apply({local.Right(), local.y}),
                               transform.Apply(local.Max()), transform.Apply({local.x, local.Bottom()})};
  glm::vec2 low = corners[0], high = corners[0];
  for (const glm::vec2& p : corners) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  PushClip(Rect{low.x, low.y, high.x - low.x, high.y - low.y});
}

void Renderer::PopClip() {
  if (!impl_->clips.empty()) impl_->clips.pop_back();
}

void Renderer::EndFrame() {
  if (impl_->window.Headless()) {
    impl_->Drop();
  } else {
    impl_->Flush();
    SDL_RenderPresent(impl_->renderer);
  }
  impl_->cleared = false;
}

Image Renderer::Capture() {
  impl_->Flush();
  const glm::ivec2 size = TargetSize() * impl_->scale;
  SDL_Surface* target = impl_->target;
  if (impl_->scale > 1 && target && !SDL_MUSTLOCK(target) && target->w == size.x && target->h == size.y &&
      target->format->format == SDL_PIXELFORMAT_RGBA32) {
    // The offscreen picture is averaged down where it lies, without a copy of its four-times-larger pixels.
    if (SDL_RenderFlush(impl_->renderer) != 0) {
      throw ImageError(fmt::format("cannot read the picture back: {}", SDL_GetError()));
    }
    return Image::Reduced(static_cast<const std::uint8_t*>(target->pixels), target->w, target->h,
                          static_cast<std::size_t>(target->pitch), impl_->scale);
  }
  Image picture(size.x, size.y);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), size.x * 4) != 0) {
    throw ImageError(fmt::format("cannot read the picture back: {}", SDL_GetError()));
  }
  return impl_->scale > 1 ? picture.Reduced(impl_->scale) : picture;
}

void Renderer::SavePng(const std::string& path) {
  Capture().SavePng(path);
}

std::shared_ptr<Texture> Renderer::CaptureBlurred(int radius, int reduce) {
  const int factor = std::max(reduce, 1);
  return Texture::Create(Capture().Reduced(factor).Blurred(std::max(radius / factor, 1)));
}

RenderStats Renderer::Stats() const {
  return impl_->stats;
}

}  // namespace engine
