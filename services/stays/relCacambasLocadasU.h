#pragma once
// "LISTAGEM DE CAÇAMBAS": every container unit of the company, out on rental with its customer,
// start and days, or free; a unit on more than one open rental prints bold from its second row.

#include "services/stays/relCacambasLocadasRules.h"

#include <QVariantMap>

#include <memory>

class TDatabase;
class TQRImage;
class TQRCustomLabel;
class TQRMemoryRows;
class TQuickRep;

class TrelCacambasLocadasF {
public:
    explicit TrelCacambasLocadasF(TDatabase* db = nullptr);
    ~TrelCacambasLocadasF();
    TrelCacambasLocadasF(const TrelCacambasLocadasF&) = delete;
    TrelCacambasLocadasF& operator=(const TrelCacambasLocadasF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // the company's logo

    // The rows as they stand, the company (the data module's when empty) and the moment printed.
    void Load(const QVariantMap& company = {}, const QDateTime& now = QDateTime());
    const relCacambasLocadasRules::TListagem& Listagem() const { return listagem_; }

private:
    TDatabase* db_;
    QDateTime now_;
    relCacambasLocadasRules::TListagem listagem_;
    std::unique_ptr<TQRMemoryRows> rows_;
    TQRCustomLabel* cacamba_ = nullptr;
};
