#pragma once
// A sale's CT-e and MDF-e gathered without a widget: from the sale's transport rows and what the
// transport pages show of their lookups, the first thing still missing before building, and the
// values the fiscal issuing layer builds the document from.

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaTransporteDados.h"
#include "sales/CadVendaTransporteRegistro.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/SalesScreens.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;
class TDataSet;

namespace CadVendaTransporte {

// What the page "Dados CT-e" shows of its lookups.
struct TCtePagina {
    QString Natureza, Remetente, OrigemNome, OrigemUf, DestinoNome, DestinoUf, MotoristaNome, MotoristaCpf;
};
// What the page "MDF-e" shows and keeps pending: the loading place, the unloading rows, the
// driver, the vehicles' codes (traction unit first) and the first vehicle's plate as typed.
struct TMdfePagina {
    int Carregamento = -1;
    QString CarregamentoNome, CarregamentoUf;
    TMdfeDescargaDados Descarga[10];
    QString MotoristaNome, MotoristaCpf;
    int Veiculos[4] = {-1, -1, -1, -1};
    QString Placa;
};

// The first thing the sale's CAD_CTE or CAD_MDFE row and its page still miss (FaltaCte,
// FaltaMdfe); the MDF-e reads its traction unit's registration.
TFalta FaltaCte(const TDataSet& cte, const TCtePagina& pagina, const QString& rntrc);
TFalta FaltaMdfe(TDatabase& db, const TDataSet& mdfe, const TMdfePagina& pagina, const QString& rntrc);

// The number and series a document is built with, its moment and the environment.
struct TEmissao {
    int Venda = 0, Numero = 0, Serie = 0, Empresa = 0;
    QDateTime DhEmi;
    QString Versao;
    bool Producao = false;
};

// The CT-e of the sale: its row, the company's and the customer's as the screen keeps them, the
// sender read by the row's code, the observation of the sale's row (on the note when NOTA_OBS_NFE
// is "S") and a new random code.
TCteDados CteDados(TDatabase& db, const TDataSet& cte, const TDataSet* empresa, const TDataSet* cliente,
                   const TDataSet& venda, const TCtePagina& pagina, const TEmissao& e);
// The MDF-e of the sale: its row and the company's, the vehicles read by their codes, the loading
// place's code only when one was chosen, and a new random code.
struct TMdfeExtras {
    bool CarregamentoPosterior = false;
    QString InfCpl;
    TRespTecDados RespTec;
};
TMdfeDados MdfeDados(TDatabase& db, const TDataSet& mdfe, const TDataSet* empresa, const TMdfePagina& pagina,
                     const TEmissao& e, const TMdfeExtras& extras);

// What the issue dialog opens with: the number proposed for the sale (its own, or the series'
// next), the moment, and for a CT-e the row's CFOP and the nature of its kind.
SalesScreens::TEmissorRequest PedidoDoEmissor(TDatabase& db, TDocTransporte kind, const TEmissao& e,
                                              const QVariant& numeroDaVenda, const TDataSet& cte);

// The MDF-e's columns of a contractor chosen among the companies: its CNPJ/CPF, the CIOT (none
// when empty) and, with a CIOT, the CIOT's CNPJ/CPF too.
TCampos ColunasDoContratante(const QString& cnpj, const QString& ciot);

} // namespace CadVendaTransporte
