#pragma once
// The period controls the financial movement and monthly figures filters share: a month list
// ("TODOS" and the twelve months), the five years around today's, and two "!99/99/99" date edits
// that a month or year choice fills, which keep the focus while their text is no date.

#include <QDate>
#include <QStringList>

class TComboBox;
class TForm;
class TLabel;
class TMaskEdit;

struct TFiltroPeriodo {
    TComboBox *cbMes = nullptr, *cbAno = nullptr;
    TMaskEdit *edData1 = nullptr, *edData2 = nullptr;

    // meses: the twelve names as the filter shows them.
    void Cria(TForm* form, const QStringList& meses, QDate hoje, int left, int top);
    // The month and year chosen: the period becomes that month, or the year with "TODOS".
    void AplicaMes();
    // "&OK": empty when good, else the message ("Atenção") with the focus on the edit at fault.
    QString Valida();
    QDate Data1() const;
    QDate Data2() const;
    QString Texto1() const;
    QString Texto2() const;
};
