#pragma once
// Building the CT-e and MDF-e model values of a sale from the rows and the values its transport
// pages show. Rows are column name (upper case) -> text. A value that must be a number and is
// not (the CFOP, a postal code) raises rtl::EConvertError.

#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QHash>

namespace CteMdfe {

using TRow = QHash<QString, QString>;

// The technical-responsible block comes from settings; nothing is built in.
struct TCteEntrada {
    TRow cte;       // CAD_CTE
    TRow empresa;   // EMPRESA
    TRow remetente; // the sender's row (CPF_CNPJ, RG_IE, NOME_RAZAO, ..., BAIRRO_NOME, NOME_MUNICIPIO, UF, COD_PAIS,
                    // NOME_PAIS)
    TRow cliente;   // the sale's customer, as the screen keeps it
    QString natureza, origemNome, origemUf, destinoNome, destinoUf, motoristaNome, motoristaCpf;
    QString observacao;
    bool obsNaNota = false;
    int numero = 0, serie = 0;
    QDateTime dhEmi;
    QString versaoSistema;
    bool producao = false;
    int cCT = 0; // random in 0..99999998, drawn by the caller
};
TCTe MontaCte(const TCteEntrada& in);

struct TMdfeDescarga {
    int codigo = -1; // the row's pending municipality code
    QString nome, uf, chave;
};
struct TMdfeEntrada {
    TRow mdfe; // CAD_MDFE
    TRow empresa;
    TRow tracao; // CAD_VEIC of the traction vehicle (lower-case select names upper-cased) with UF
    std::vector<TRow> reboques;
    QString carregamentoCodigo, carregamentoNome, carregamentoUf;
    TMdfeDescarga descarga[10];
    QString motoristaNome, motoristaCpf;
    int numero = 0, serie = 0;
    bool carregamentoPosterior = false;
    QDateTime dhEmi;
    QString versaoSistema;
    bool producao = false;
    int cMDF = 0;
    QString infCpl; // the company's setting, empty by default
    TRespTec respTec;
};
// rtl::Exception when no traction vehicle is given.
TMDFe MontaMdfe(const TMdfeEntrada& in);

// The codes of the vehicle lists.
QString CodigoTipoRodado(const QString& text);
QString CodigoTipoCarroceria(const QString& text);

} // namespace CteMdfe
