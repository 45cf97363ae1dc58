#pragma once
// The acceptance form: one form per instalment with a signature line, two to an A4 page, the
// dotted cut line on the first form of each page.

#include "finance/receivables/CarneRules.h"
#include "platform/report/QuickRpt.h"

#include <QList>

class TrelReceber2F : public TQuickRep {
public:
    struct TOpcoes {
        double PcMes = 0;
        rtl::TDateTime Agora = 0;
        bool ImprimirJuros = false; // the console's "Imprimir &Juros"
        bool Telefones = false;     // USUARIOS_TELEFONE_VER
    };
    TrelReceber2F(const QList<CarneRules::TParcela>& parcelas, const TOpcoes& o);
    TQRImage* imgEmpresa; // EMPRESA.IMAGEM, when the file exists

private:
    QList<CarneRules::TParcela> parcelas_;
    TOpcoes o_;
    int proxima_ = 0, atual_ = -1;
    CarneRules::TAceite aceite_;
};
