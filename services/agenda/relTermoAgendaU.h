#pragma once
// What the agenda's two reservation terms share: the day's first booking of the professional,
// the logo, the one title band of a portrait A4 page, and the agenda's texts they print.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;
class TQRBand;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelTermoAgenda {
public:
    virtual ~TrelTermoAgenda();
    TrelTermoAgenda(const TrelTermoAgenda&) = delete;
    TrelTermoAgenda& operator=(const TrelTermoAgenda&) = delete;

    // The agenda's texts, read while it prints: its date ("dd/mm/yyyy"), the professional's name
    // as its chooser shows it, and the editing panel's "Valor".
    QString DataTexto;
    QString Profissional;
    QString Valor;

    TQuickRep* QuickRep1;
    TQuery* qryTermo;
    TQRImage* QRImage1;
    TQRBand* TitleBand1;

    // The logo from that file; one missing or unreadable leaves it empty.
    void LoadLogo(const QString& fileName);
    // The first booking of that day of that professional.
    void Open(rtl::TDateTime day, int professional);

protected:
    TrelTermoAgenda(TDatabase* db, const QString& name, const QString& title, bool hall);
    // A text of the open row ("" when the term found none).
    QString Campo(const char* name) const;
    TQRLabel* Label(const QString& caption, double left, double top, double width, bool bold = false, double size = 10);
    TDatabase* db_;

private:
    bool hall_;
};
