#pragma once
// The automatic-debit files of the FEBRABAN 150-position layout (version 04): the remittance with
// its header A, one record E per debit and the trailer Z, and the bank's return with its records F.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdComponent.h"

#include <QString>

#include <functional>
#include <vector>

namespace rvd {

// Record E: one debit asked of the bank.
struct TRegistroE {
    QString Identificacao; // the customer at the company, 25
    QString Agencia;       // 4
    QString Conta;         // the customer at the bank, 14
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
    int Moeda = 1;        // 1 = Real: code "03", two decimals
    rtl::Currency Valor2; // kept; version 04 has no field for it
    QString UsoEmpresa;   // 60
    QString Livre;        // 20
    int Movimento = 0;    // 0 debit, 1 cancellation
};

// Record F: the bank's answer for one debit.
struct TRegistroF {
    QString Identificacao, Agencia, Conta;
    rtl::TDateTime DataDebito = 0;
    rtl::Currency Valor;
    QString CodigoRetorno; // "00" debit made, "31" made on another date, ...
    QString UsoEmpresa;
    int Movimento = 0;
};

// Return codes of a debit the bank made: "00", and "31" made on another date.
bool IsDebitoEfetuado(const QString& codigoRetorno);

class TRegistrosE {
public:
    TRegistroE& New();
    TRegistroE& GetItem(int i) { return items_.at(size_t(i)); }
    const TRegistroE& GetItem(int i) const { return items_.at(size_t(i)); }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<TRegistroE> items_;
};

class TRegistrosF {
public:
    const TRegistroF& GetItem(int i) const { return items_.at(size_t(i)); }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }
    void Add(TRegistroF f) { items_.push_back(std::move(f)); }

private:
    std::vector<TRegistroF> items_;
};

class TRvdDebitoAutomatico : public TRvdComponent {
public:
    explicit TRvdDebitoAutomatico(TRvdComponent* owner = nullptr);

    // Header A.
    QString CodigoConvenio, NomeEmpresa, NomeBanco;
    int NumeroBanco = 0;
    rtl::TDateTime DataGeracao = 0;
    int NSA = 0;

    TRegistrosE RegistrosE;
    TRegistrosF RegistrosF;

    QString DirArqRemessa, DirArqRetorno, NomeArqRetorno;
    std::function<rtl::TDateTime()> Clock = [] { return rtl::Now(); };

    // Writes "yyyymmddhhnnss.rem" in DirArqRemessa (created when missing) and returns its name.
    // Raises on no record E or an invalid folder, before anything is written.
    QString GerarRemessa();
    // Reads the return into RegistrosF and its header A into the fields above, leaving all as
    // they were when it raises: "Arquivo de retorno não informado!", "Arquivo de retorno não
    // encontrado ou vazio!", "Arquivo não é um retorno de débito automático!" (the first line is
    // no 150-column header A of a return), or "Arquivo de retorno inválido: ..." for a record of
    // another length than 150, no trailer Z or one whose count differs, a record code the layout
    // does not have, or a debit made without a valid date.
    void LerRetorno();

    // The records as written, without line ends (for the tests and the file).
    QStringList Lines() const;
};

} // namespace rvd
