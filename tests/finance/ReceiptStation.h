#pragma once
// A station whose receipt printer "TERMICA" is a port mapped to a file: the ESC/POS stream
// written there is the printed output.

#include "FinanceStation.h"
#include "core/DadosU.h"

#include <QFile>

namespace receipt_station {

// Maps "TERMICA" to `target` in ports.ini; false when the file cannot be written.
inline bool MapPort(TFinanceStation& st, const QString& target)
{
    QFile p(st.home + "/ports.ini");
    if (!p.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    p.write("[PORTAS]\nTERMICA=" + target.toUtf8() + "\n");
    return true;
}

// The station row with the receipt printer, margin 0, feed 0 and the drawer on the fiscal
// printer; the data module on the company and the station. Answers the port's file.
inline QString SetUp(TFinanceStation& st)
{
    const QString out = st.home + "/termica.bin";
    MapPort(st, out);
    st.Exec(
        "UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_DESCRICAO, ECF_NRCAIXA, ECF_IMPRESSORA_NFCE, ECF_MARGEM_ESQ, "
        "ECF_LINHAS_SALTAR, ECF_GAVETAFISCAL) VALUES (1, 'CAIXA 1', '01', 'TERMICA', 0, 0, 'S') MATCHING (ECF_CODIGO)");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    dadosF->CompanyCode = dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger();
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    return out;
}

} // namespace receipt_station
