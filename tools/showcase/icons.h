// The explorer's 16 x 16 pictures, drawn once with the host's graphics into
// pictures of the host's and shared by every node that shows them.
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

class Icons {
  public:
    Icons(Host& host, const GraphicsRoutines& g);
    ~Icons();
    Icons(const Icons&) = delete;
    Icons& operator=(const Icons&) = delete;

    // Borrowed; nil when the host could not make it.
    HostPicture operator[](Icon i) const { return pictures_[static_cast<std::size_t>(i)]; }

  private:
    Host& host_;
    std::array<HostPicture, static_cast<std::size_t>(Icon::Count)> pictures_{};
};

} // namespace vell::showcase
