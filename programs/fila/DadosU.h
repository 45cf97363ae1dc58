#pragma once
// The queue program's data module: the connection from CONFIG.INI of the working folder, the
// station settings its lines give, the company and station rows, the sale and fiscal-document
// datasets. A smaller sibling of Mirav's TdadosF, in a namespace of its own.

#include "programs/fila/FilaRules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDatabase;
class TQuery;
class TTable;

namespace fila {

class TDadosF {
public:
    explicit TDadosF(const QString& workingFolder);
    ~TDadosF();
    TDadosF(const TDadosF&) = delete;
    TDadosF& operator=(const TDadosF&) = delete;

    TDatabase* Dados; // the connection "dados"

    // Station state (reset at each start).
    QString NumerodoCaixa;
    int Caixadeconta = 0;
    int Serie = 1;
    bool DuasVias = false;
    bool SenhaAtendimento = false;
    QString CaminhoBanco, NomeComputador; // of the first connection
    QString ImprimirNoCaixa;
    int CodigoEmpresa = 0;
    bool SERVIDORCOMPARTILHADO = false;
    int TipoNota = 0, NotaFiscal = 0, TransmitirCupom = 0;
    int NFEVenda = 0; // the sale of the document being issued; -1 when it had no fiscal item
    QString DataNFE;
    QString EstoqueFISCAL, VendaEstoque;
    QStringList OMemo, Memo1;

    // Fiscal file folders taken from the company row.
    bool SepararPorCNPJ = false;
    QString PathSalvar, PathInu, PathNFe;

    std::unique_ptr<TQuery> qryEmpresa, qryECF, qryCadNFE, qryPegaUF, qryUpdate, qryEstoque;
    std::unique_ptr<TTable> tbImpostos, tbPisCofins, tbParcelas, tbFila, tbUpdate;

    // Tray state after the station row opens (index 0, "PRONTO PARA TRANSMITIR").
    std::function<void(int index, const QString& hint)> ShowState;

    QString ConfigPath() const;
    // Opens the connection; CONFIG.INI is read first (DadosBeforeConnect). Raises EConfigError
    // for a CONFIG.INI that cannot start the program.
    void Connect();
    // The company row of CodigoEmpresa (1 when not above 0), opened again.
    void OpenCompany();
    // The station row of this register, opened again.
    void OpenStation();
    int RegisterNumber() const;
    QString StationText(const QString& column) const;
    QString CompanyText(const QString& column) const;

    // The fiscal stock of the sale in VendaEstoque through the stock journal (EstoqueFISCAL
    // "SOMENTE"), then every pending journal row, whoever wrote it. Nothing when the company keeps
    // no stock. A journal that cannot be written goes to the error file naming the sale; nothing
    // raises.
    void Estoque();
    // The two halves of Estoque: the sale's journal rows, inside the caller's transaction when one
    // is open (false, with the error file, when they cannot be written: then none is), and the
    // replay of every pending row, each in a transaction of its own.
    bool RecordStock();
    void ReplayStock();

    void DadosBeforeConnect(TDatabase* sender);
    void qryECFBeforeOpen();
    void qryECFAfterOpen();
    void qryEmpresaAfterOpen();
    void qryCadNFEBeforeOpen();
    void qryCadNFEAfterInsert();

private:
    QString workingFolder_;
    std::unique_ptr<TDatabase> database_;
};

} // namespace fila
