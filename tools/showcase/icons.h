// The explorer's 16 x 16 pictures, drawn once with the host's graphics into
// pictures of the host's and shared by every node that shows them. Our host
// runtime copies a picture whole, so each is drawn twice, on the tree's two
// row colours, and a node shows the one of its row: the icons look as if
// their backgrounds were transparent.
#pragma once

#include "canvas.h"

#include <array>

namespace vell::showcase {

enum class Icon {
    Folder,
    OpenFolder,
    Source,
    Header,
    Build,
    Markdown,
    Image,
    Json,
    Text,
    Binary,
    Count
};

// The trees' row colours: NodeOddColor for rows 0, 2, 4 ... and
// NodeEvenColor for rows 1, 3, 5 ...
inline constexpr std::uint32_t kOddRows = 0xFFFFFF;
inline constexpr std::uint32_t kEvenRows = 0xF1F4F8;

class Icons {
  public:
    Icons(Host& host, const GraphicsRoutines& g);
    ~Icons();
    Icons(const Icons&) = delete;
    Icons& operator=(const Icons&) = delete;

    // The picture for a row (0-based); borrowed, nil when the host could not
    // make it.
    HostPicture forRow(Icon i, std::int64_t row) const {
        return pictures_[static_cast<std::size_t>(i)][row % 2 == 0 ? 0 : 1];
    }

  private:
    Host& host_;
    std::array<std::array<HostPicture, 2>, static_cast<std::size_t>(Icon::Count)> pictures_{};
};

} // namespace vell::showcase
