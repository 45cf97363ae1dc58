#pragma once
// The container-rental company's own A4 receipt: which company prints it, the item text of each
// instalment (a container, the monthly contract's allowance or the sale line's size), the
// customer's lines and the date line. Every value reaches the statements as a parameter.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <optional>

class TDatabase;

namespace ReciboPersRules {

inline const QString kProveniente = QString::fromUtf8("PGTO DE LOCAÇÃO DE CAÇAMBAS REF. OS");

// The installation setting naming the company: its first six letters against the registered
// name's. No setting: no company prints it.
QString Palavra();
bool EhDaEmpresa(const QString& razaoSocial, const QString& palavra);

// The container number of a description with digits: read from the sixth character after its
// first "/" (a year and a separator come between), else from the whole text; its first nine
// digits. None when that text holds no digit.
std::optional<int> Container(const QString& descricao);

struct TLinha {
    int RecCodigo = 0, CodCliente = 0, NotaFiscal = 0, CodVendaItem = 0;
    QString Descricao, Nf;
    rtl::TDateTime DtVencimento = 0;
    rtl::Currency Valor;  // of the item: VL_DIVIDA, or VL_PARCELA on the one-by-one receipt
    rtl::Currency Divida; // VL_DIVIDA, the receipt's amount
    rtl::Currency VlParcela, VlJuros;
};
TLinha LeLinha(TDatabase& db, int recCodigo, bool umAUm);
// The item appended to "Proveniente de:".
QString Item(TDatabase& db, const TLinha& l);

// The customer's lines of the layout, read by the code.
struct TCliente {
    QString Nome, Telefone, Endereco, CpfCnpj, EnderecoCobranca, RgIe;
};
TCliente Cliente(TDatabase& db, int codCliente);

// "CIDADE, dd DE MÊS DE yyyy".
QString DataExtenso(const QString& cidade, rtl::TDateTime hoje);

} // namespace ReciboPersRules
