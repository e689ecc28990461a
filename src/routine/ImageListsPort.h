#pragma once
// The image lists that the motivating image is chosen from. The program
// installs the lists of its image folder as the main window loads
// (MotivationalImages::SetProgramLists); tests install lists of their own
// for a scope.

#include "platform/Port.h"
#include "routine/ImageLists.h"

class ImageListsPort : public Port<ImageListsPort> {
public:
    virtual ~ImageListsPort() = default;
    virtual const MotivationalImages::Lists& ImageLists() const = 0;
};

// Lists given once: the program's, read at start-up, or a test's.
class FixedImageLists : public ImageListsPort {
public:
    explicit FixedImageLists(MotivationalImages::Lists lists = {})
        : m_lists(std::move(lists))
    {
    }
    const MotivationalImages::Lists& ImageLists() const override { return m_lists; }

private:
    MotivationalImages::Lists m_lists;
};
