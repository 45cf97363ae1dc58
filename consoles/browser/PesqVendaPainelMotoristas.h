#pragma once
// The drivers panel of the rental mode: the period ("Hoje", "Ontem", "Outro", a month of a year),
// the summary of each driver's work in that period and its totals line. It owns its controls and
// their handlers; PesqVendaMotoristas reads and writes the text.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;
class TComboBox;
class TDatabase;
class TEdit;
class TLabel;
class TMemo;
class TRadioButton;

class TPainelMotoristas {
public:
    struct TLigacao {
        std::function<QDateTime()> Relogio;
        std::function<QString()> Configuracao; // the station's config.ini
    };
    // Made on `dono` where the form's design has them.
    TPainelMotoristas(QWidget* dono, TDatabase& db, TLigacao ligacao);
    TPainelMotoristas(const TPainelMotoristas&) = delete;
    TPainelMotoristas& operator=(const TPainelMotoristas&) = delete;

    // Shown in the rental mode only; its first showing offers the years around today's and takes
    // today's month.
    void Mostra(bool locacao);
    // The summary of the period typed (an unreadable period leaves the box empty).
    void QtdeTrocas();
    // The period of the month and year chosen.
    void MesMotoristas();

    TEdit *edtPeriodoMot1 = nullptr, *edtPeriodoMot2 = nullptr; // "Período"
    TComboBox *cbMesMot = nullptr, *cbAnoMot = nullptr;
    TRadioButton *rbHoje = nullptr, *rbOntem = nullptr, *rbOutro = nullptr;
    TMemo* mmMotoristas = nullptr;
    TLabel* lblTotaisMotoristas = nullptr;

private:
    void Dia(int deslocamento);

    TDatabase& db_;
    TLigacao ligacao_;
    bool semEventos_ = false;
};
