#pragma once
// The names a sale's rows point at, read beside SaleDocument::Load for the callers that show or
// print them: the customer's (or supplier's) registration with its district, town, state and
// group, the login of the user who made the sale, and each line's product and seller. Members are
// the columns in PascalCase, read as stored (not trimmed); a null column reads as empty.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;

namespace SaleDocument {

// A column of one of these rows as text: a blob of text as UTF-8, anything else as it converts.
QString NameText(const QVariant& v);

// A CLIENTES row as a sale names it (the customer, or the supplier of an entry), with CAD_BAIRRO's
// BAIRRO_NOME, MUNICIPIOS's NOME_MUNICIPIO, ESTADOS's UF and CAD_GRUPOCLI's GRUPOCLI_DESCRICAO; a name
// whose row is missing is a null QString.
struct TParty {
    int CodCliente = 0;
    QString NomeRazao, Fantasia, TipoCliente, CpfCnpj, RgIe, TelefoneResidencial, Celular;
    QString EnderecoResidencial, NrResidencial, BairroResidencial, ReferenciaResidencial, CepResidencial;
    QString CidadeResidencial, UfResidencial; // as typed, beside the town's registered name
    QString BairroNome, NomeMunicipio, Uf, GrupocliDescricao;
};
// None for a code of 0 or one CLIENTES lacks.
std::optional<TParty> Party(TDatabase& db, int codCliente);

// USUARIOS.LOGIN of a user; empty when there is none.
QString UserLogin(TDatabase& db, int usuarioCodigo);

struct TSaleDocument;

// What a line names: its product's PRODUTOS.CODIGO, COD_BARRAS, NOME_VULGAR, PROD_TIPOITEM, group
// (CODIGO_GRUPO) and ticket mark (PROD_IMPRIMEFICHA), and its seller's FUNCIONARIO.NM_FUNCIONARIO;
// empty (a group of 0) where the line has no product or no seller on the register.
struct TLineNames {
    QString Codigo, CodBarras, NomeVulgar, ProdTipoitem, NmFuncionario;
    int CodigoGrupo = 0;
    QString ProdImprimeficha;
    // For the order tickets: whether the product's group is registered (GRUPO by CODIGO_GRUPO), and
    // its printer, GRUPO_IMPRESSORA (null when none).
    bool GrupoFound = false;
    QString GrupoImpressora;
};
// Every line of the sale, cancelled ones included, by COD_VENDAITEM.
QHash<int, TLineNames> LineNames(TDatabase& db, int sale);

// What the A4 prints under a line, by COD_VENDAITEM: its complements (CAD_VENDAITEMCOMPL's
// descriptions, trimmed, the empty ones left out, in key order) and its teeth (CAD_ODONTOGRAMA's
// ODONTOGRAMA_DENTE, in the order they were charted).
struct TLineDetails {
    QMap<int, QStringList> Complements;
    QMap<int, QList<int>> Teeth;
};
TLineDetails LineDetails(TDatabase& db, const TSaleDocument& sale);
// The same for a loaded sale.
QHash<int, TLineNames> LineNames(TDatabase& db, const TSaleDocument& sale);

} // namespace SaleDocument
