#pragma once
// An image ready to draw. The pixels are kept as an SDL surface so that
// copies (greyscale, outlines) can be made from them; the GPU texture is made
// on first draw, once a renderer exists. An image read from a file lets go
// of its surface once the renderer holds the pixels, and reads the file
// again the first time the surface is asked for after that.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture {
public:
    // Takes ownership of the surface (converted to RGBA32).
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, const std::string& key);
    // A texture the renderer can draw into (render textures); its surface is
    // a blank of the same size. Null when the renderer has no target support.
    static std::shared_ptr<Texture> createRenderTarget(SDL_Renderer* r, int w, int h,
                                                       const std::string& key);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    const std::string& getKey() const { return key_; }
    // Each texture of the run has its own number, never reused: unlike its
    // address, it cannot name a later texture made where a freed one was.
    uint64_t getSerial() const { return serial_; }
    SDL_Surface* getSurface() const;
    // The file the pixels came from: the surface may be dropped after upload.
    void setSourceFile(const std::string& path) { sourceFile_ = path; }
    // The GPU texture for this renderer, made on demand.
    SDL_Texture* getSDLTexture(SDL_Renderer* r);
    // The GPU texture made last, if any.
    SDL_Texture* currentSDLTexture() const { return texture_; }
    // Call after changing the surface's pixels.
    void markPixelsChanged();
    // An image read from a file whose pixels are not kept for copies made
    // from them lets go of its pixels, drawn or not; the next draw reads the
    // file again. For the images of a screen that is seldom shown. False
    // when nothing was freed (already let go, or any other image).
    bool releasePixels();
    // Smoothed sampling when drawn scaled (the default) or plain; a change
    // after the first draw makes the GPU copy again.
    void setAntiAlias(bool on);
    // Every pixel fully covers what lies below (a photo, a ground): drawn at
    // full opacity it needs no blending.
    bool isOpaque() const { return opaque_; }

    // The parts of a rectangle of texels holding any pixel that is not fully
    // transparent, to within kClearTile texels (one for small images): a
    // blended draw need cover no more. Rectangles that do not overlap; a
    // large image with a clear middle (a frame, a vignette) comes in a few
    // bands, anything else as its visible bounds alone. The rectangle itself
    // when that is not known (an image the renderer draws into); none when
    // it is all clear.
    const std::vector<SDL_Rect>& visiblePieces(const SDL_Rect& src) const;
    static constexpr int kClearTile = 8;
    // Splitting into pieces is for images at least this large on each side.
    static constexpr int kPiecesFrom = 256;
    static constexpr size_t kMostPieces = 48;

    // A rectangle of this image already scaled to w x h pixels, for a
    // renderer that scales slowly (the software one scales and blends every
    // pixel in one plain loop, four times the cost of an unscaled copy).
    // Made from the renderer's own copy once the same rectangle and size
    // have been asked for on kAsksForACopy frames, so that a size that keeps
    // changing costs nothing; kept while it is drawn. `used` is the part
    // of it with any pixel that is not fully transparent (empty when none
    // is). Null when there is none yet, or no room for one.
    struct ScaledCopy {
        SDL_Rect src;
        int w, h;
        SDL_Texture* texture;
        SDL_Rect used;
        unsigned lastFrame;
        // Frames it was asked for on before the copy was made.
        int asks;
    };
    const ScaledCopy* scaledCopy(SDL_Renderer* r, const SDL_Rect& src, int w, int h, unsigned frame);
    // Frees the scaled copies not drawn in the last `idleFrames` frames.
    static void dropIdleScaledCopies(unsigned frame, unsigned idleFrames);
    // The bytes all scaled copies hold, and the most they may.
    static size_t scaledCopyBytes();
    static constexpr size_t kScaledCopyBudget = 2u << 20;
    static constexpr int kAsksForACopy = 3;

    // Frees the GPU copy of every live texture made on this renderer; call it
    // before the renderer is destroyed. A texture that outlives its renderer
    // (a node the game still holds at exit) then frees only its pixels.
    static void releaseGpuTextures(SDL_Renderer* r);

private:
    Texture();
    const uint64_t serial_;
    // Reads the file again; the surface is dropped after the next upload.
    SDL_Surface* reloadSurface() const;
    mutable SDL_Surface* surface_ = nullptr;
    std::string sourceFile_;
    // Asked for again after being dropped: kept from then on.
    mutable bool keepSurface_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string key_;
    bool antiAlias_ = true;
    bool opaque_ = false;
    // Drawn into by the renderer: its pixels change without notice.
    bool renderTarget_ = false;
    // One bit a square of tile_ pixels: set when any of them shows, or a
    // pixel next to them does (a smoothed draw blends across the edge).
    std::vector<bool> tiles_;
    int tile_ = kClearTile;
    int tilesWide_ = 0, tilesHigh_ = 0;
    // Reads the pixels once: whether all are opaque, and the tiles that show.
    void measurePixels(SDL_Surface* s);
    std::vector<SDL_Rect> findPieces(const SDL_Rect& src) const;
    // Answers given, for the rectangles a sprite sheet's frames repeat.
    struct Asked {
        SDL_Rect src;
        std::vector<SDL_Rect> pieces;
    };
    mutable std::vector<Asked> visibleAsked_;
    mutable std::vector<SDL_Rect> lastPieces_;
    // Scaled copies, and rectangles asked for once (no texture yet).
    std::vector<ScaledCopy> scaled_;
    void dropScaledCopies();
    // Frees a copy's texture and its share of the budget.
    static void freeCopy(const ScaledCopy& c);
    ScaledCopy* makeScaledCopy(SDL_Renderer* r, const SDL_Rect& src, int w, int h, unsigned frame);
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace eng
