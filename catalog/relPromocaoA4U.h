#pragma once
// The promotion posters: one poster per row of qryPromocao, a framed headline, the name, the old
// price after "DE R$", "POR:" and the price in large figures over a light grey starburst, and the
// product's code. TrelPromocaoA4F fills a whole A4 page; TrelPromocaoA4MF its upper
// half. The poster routine of core/Funcoes fills and previews them.

#include "core/Funcoes/FuncoesPromocao.h"

#include <QImage>
#include <QString>

class TDatabase;
class TQRBand;
class TQRImage;
class TQRLabel;
class TQRShape;
class TQuery;
class TQuickRep;

// What both layouts share: their elements, the four print handlers and what the routine sets.
class TrelPromocaoBase : public FuncoesU::TPromotionPosterLayout {
public:
    ~TrelPromocaoBase() override;
    TrelPromocaoBase(const TrelPromocaoBase&) = delete;
    TrelPromocaoBase& operator=(const TrelPromocaoBase&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryPromocao;
    TQRBand* DetailBand1;
    TQRShape* QRShape1;           // headline frame
    TQRLabel* QRAngledLabel1;     // headline
    TQRImage* QRImage1;           // starburst
    TQRLabel* QRLabel1;           // name
    TQRLabel* QRLabel2 = nullptr; // "R$", whole page only
    TQRLabel* QRLabel3;           // price
    TQRLabel* QRLabel4;           // old price
    TQRLabel* QRLabel5;           // "POR:"
    TQRLabel* QRLabel6;           // code
    bool ListMode = false;

    void QRLabel1Print(QString& value);
    void QRLabel3Print(QString& value);
    void QRLabel4Print(QString& value);
    void QRLabel6Print(QString& value);

    TQuery* Query() override { return qryPromocao; }
    void SetListMode(bool on) override { ListMode = on; }
    void SetHeadline(const QString& message) override;
    void SetColoured() override;
    void EnableOldPrice() override;
    bool Preview() override;

protected:
    TrelPromocaoBase(TDatabase& db, bool halfPage);
    // Adds the elements with their bounds in millimetres from the band's top left.
    TQRLabel* AddText(const QString& name, const QString& caption, double left, double top, double width, double height,
                      double size);

private:
    double Number(const char* field) const;
    QString Text(const char* field) const;
    void DetailBand1BeforePrint(bool& printBand);
    TDatabase& db_;
    bool halfPage_;
    double listValue_ = 0; // list mode: the row's promotion in force, 0 without one
};

class TrelPromocaoA4F : public TrelPromocaoBase {
public:
    explicit TrelPromocaoA4F(TDatabase& db);
};

// The half-page poster: the contents of the whole-page poster in the upper half of an A4 page,
// without the "R$", under a seven-pointed starburst.
class TrelPromocaoA4MF : public TrelPromocaoBase {
public:
    explicit TrelPromocaoA4MF(TDatabase& db);
};

// A light grey starburst of that many points on a transparent ground.
QImage PosterStarburst(int points);

namespace catalog {
// Makes the two layouts the poster routine's.
void RegisterPosterLayouts();
}
