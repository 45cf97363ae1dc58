#pragma once
// What the sale screen gathers for a CT-e or an MDF-e: the rows of the sale's transport pages and
// the values the pages show, column name (upper case) -> text. The fiscal issuing layer builds the
// document's model from them; the sale knows no document model.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

namespace CadVendaTransporte {

using TLinha = QHash<QString, QString>;

struct TCteDados {
    TLinha cte;       // CAD_CTE
    TLinha empresa;   // EMPRESA
    TLinha remetente; // the sender's row (CPF_CNPJ, RG_IE, NOME_RAZAO, ..., NOME_MUNICIPIO, UF, COD_PAIS, NOME_PAIS)
    TLinha cliente;   // the sale's customer, as the screen keeps it
    QString natureza, origemNome, origemUf, destinoNome, destinoUf, motoristaNome, motoristaCpf;
    QString observacao;
    bool obsNaNota = false;
    int numero = 0, serie = 0;
    QDateTime dhEmi;
    QString versaoSistema;
    bool producao = false;
    int cCT = 0; // random in 0..99999998
};

struct TMdfeDescargaDados {
    int codigo = -1; // the row's pending municipality code
    QString nome, uf, chave;
};
struct TRespTecDados {
    QString CNPJ, xContato, email, fone;
};
struct TMdfeDados {
    TLinha mdfe; // CAD_MDFE
    TLinha empresa;
    TLinha tracao; // CAD_VEIC of the traction vehicle with UF
    std::vector<TLinha> reboques;
    QString carregamentoCodigo, carregamentoNome, carregamentoUf;
    TMdfeDescargaDados descarga[10];
    QString motoristaNome, motoristaCpf;
    int numero = 0, serie = 0;
    bool carregamentoPosterior = false;
    QDateTime dhEmi;
    QString versaoSistema;
    bool producao = false;
    int cMDF = 0;
    QString infCpl;        // the company's setting, empty by default
    TRespTecDados respTec; // the station's setting; nothing built in
};

} // namespace CadVendaTransporte
