#pragma once
// The point of sale's product photo beside the item list: the photo of the product being rung up
// while it has one, else the shop's picture; a double click shows the photo over the whole screen.

#include <functional>
#include <memory>

class QWidget;
class TDataSet;
class TDataSource;
class TImage;

class TPosProductPhoto {
public:
    struct TCalls {
        std::function<void(bool ncmInvalid)> Read;     // the product read: whether its NCM is invalid
        std::function<std::shared_ptr<void>()> Dialog; // held while a dialog of the screen is open
    };
    // Takes the pictures of those names under `screen`; `product` is the product the screen reads,
    // `source` its source, which the full-screen viewer shows.
    TPosProductPhoto(QWidget& screen, TDataSet& product, TDataSource& source, TCalls calls);
    TPosProductPhoto(const TPosProductPhoto&) = delete;
    TPosProductPhoto& operator=(const TPosProductPhoto&) = delete;

    TImage* DBImage1 = nullptr; // the product's photo
    TImage* Image2 = nullptr;   // the shop's picture

    // The photo (true) or the shop's picture.
    void Show(bool photo);
    // The photo shown over the whole screen, while it is shown.
    void ShowFullScreen();

private:
    QWidget& screen_;
    TDataSource& source_;
    TCalls calls_;
};
