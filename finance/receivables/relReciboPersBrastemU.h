#pragma once
// The container-rental company's own A4 receipt: the receipt twice on the page, with its header
// and footer pictures, the number and amount boxes, the customer, the amount in words, what it
// pays ("Proveniente de:"), the date line and the signature.

#include "finance/receivables/ReciboPersRules.h"
#include "platform/report/QuickRpt.h"

class TrelReciboPersBrastemF : public TQuickRep {
public:
    struct TDados {
        int Numero = 0;
        rtl::Currency Valor;
        QString Proveniente;
        ReciboPersRules::TCliente Cliente;
        QString DataLinha;   // ReciboPersRules::DataExtenso
        QString RazaoSocial; // under the signature line
    };
    explicit TrelReciboPersBrastemF(const TDados& dados);
    TQRImage* imgCabecalho;
    TQRImage* imgRodape;
    // The two pictures of the pictures folder; a missing one leaves its place empty.
    void CarregaFiguras();

private:
    TDados d_;
    int via_ = 0;
};
