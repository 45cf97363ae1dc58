#pragma once
// What a sale's fiscal note reads of the rows its sale points at, beside SaleDocument::Load: the
// recipient's and the carrier's registration with their town, state and country, and each line's
// product with its group's tax codes, its fuel and its CFOP's nature. The note builder and the
// queue program take the sale's own values from the document and only these from the registers.
// Members are the columns in PascalCase, read as stored (not trimmed); a null column reads as
// empty or 0, and as a null QVariant where null means something of its own.

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace SaleDocument {

struct TSaleDocument;

// A CLIENTES row as a note names it (the recipient, its agreement partner or the carrier), with
// its municipality's NOME_MUNICIPIO and state's UF (MUNICIPIOS by COD_IBGE, then ESTADOS) and
// PAISES's NOME_PAIS; a name whose row is missing is empty.
struct TFiscalParty {
    int CodCliente = 0, CliCodigoConvenio = 0;
    QString NomeRazao, Fantasia, TipoCliente, RgIe, Email, CpfCnpj, ProdutorSn, CliSubstituto;
    QString EnderecoResidencial, NrResidencial, ReferenciaResidencial, BairroResidencial, CepResidencial;
    QString CodIbge, UfResidencial, CodPais, TelefoneResidencial, Celular;
    QString NomeMunicipio, Uf, NomePais;
};
// None for a code of 0 or one CLIENTES lacks.
std::optional<TFiscalParty> FiscalParty(TDatabase& db, int codCliente);

// A line's product (PRODUTOS by the line's COD_PRODUTO) and its CFOP's nature (CFOP by the
// line's COD_CFOP). Found is false where the product is not on the register, and every product
// member is then empty.
struct TLineProduct {
    bool Found = false;
    QString ProdTipoitem, Ncm, ExTipi, CodBarras, Unidade, AnpCodigo, AnpProduto;
    int Ncminvalido = 0;
    double VlPromocao = 0, QtEstoqueFiscal = 0;
    QVariant QtUnd; // null when none
    // The product's own COD_IMPOSTOS, and its group's: the group of COD_GRUPO and the group of
    // CODIGO_GRUPO (GRUPO.COD_IMPOSTOS, null where the product has no such group).
    QVariant CodImpostos, GrupoCodImpostos, CodigoGrupoCodImpostos;
    QString NaturezaCfop;
};
// Every line of the sale, cancelled ones included, by COD_VENDAITEM.
QHash<int, TLineProduct> LineProducts(TDatabase& db, const TSaleDocument& sale);

} // namespace SaleDocument
