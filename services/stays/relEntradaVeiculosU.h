#pragma once
// "FICHA DE ENTRADA DE VEÍCULO": the form a customer signs when leaving a vehicle at the car park:
// the customer and the vehicle, the inspection checklist, the vehicle pictures to mark damage on,
// the declaration and, once the entry is closed, the stay's times and totals. Printed for an
// entry or blank (sale -1), on one A4 page.

#include "platform/rtl/DateUtils.h"

#include <QVariantMap>

#include <memory>

class TDatabase;
class TQRImage;
class TQuickRep;

class TrelEntradaVeiculosF {
public:
    explicit TrelEntradaVeiculosF(TDatabase* db = nullptr);
    ~TrelEntradaVeiculosF();
    TrelEntradaVeiculosF(const TrelEntradaVeiculosF&) = delete;
    TrelEntradaVeiculosF& operator=(const TrelEntradaVeiculosF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // the company's logo

    // The entry of `sale` (-1: the blank form), the company (the data module's when empty), the
    // moment printed and the user's login (the session's when empty).
    void Load(int sale, const QVariantMap& company = {}, rtl::TDateTime now = 0, const QString& login = QString());
    const QVariantMap& Row() const { return row_; }
    bool Closed() const; // BO_ORCAMENTO 'N': the closing block prints

private:
    QString Text(const char* column) const;
    TDatabase* db_;
    QVariantMap row_;
    rtl::TDateTime now_ = 0;
    QString login_;
};

namespace relEntradaVeiculosU {
// The six body types the form prints twice, as drawn pictures; a PNG of the same name under the
// data root's "imagens/veiculos" takes a picture's place.
QStringList PictureNames();
} // namespace relEntradaVeiculosU
