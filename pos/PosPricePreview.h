#pragma once
// The point of sale's price preview: a moment after a code is typed, the product's name, its stock
// and its price under the code field; cleared for the next line.

#include "pos/cadVendaMercadoDados.h"

#include <QString>

#include <functional>

class QWidget;
class TDatabase;
class TLabel;
class TTimer;

class TPosPricePreview {
public:
    struct TCalls {
        std::function<QString()> Code, Quantity; // the code and quantity typed
        // What a preview read, before it is shown.
        std::function<void(const cadVendaMercadoDados::TPreview&)> Read{};
        std::function<void()> Shown{}; // a product is shown
    };
    // The timer and the three labels are the components of those names under `screen`.
    TPosPricePreview(QWidget& screen, TDatabase& db, TCalls calls);
    TPosPricePreview(const TPosPricePreview&) = delete;
    TPosPricePreview& operator=(const TPosPricePreview&) = delete;

    TTimer* Timer1 = nullptr;  // the moment after the code changed
    TLabel* Label45 = nullptr; // the product's name
    TLabel* Label44 = nullptr; // "QTDE ESTOQUE: "
    TLabel* Label5 = nullptr;  // "VALOR: "

    // The code changed: the preview waits its moment again.
    void Restart();
    // The line is rung up: no preview comes.
    void Stop();
    void Show();
    void Clear();

private:
    TDatabase& db_;
    TCalls calls_;
};
