-- The benchmark database: a few years of a busy shop. 2,000 customers, 50,000 sales, 200,000
-- instalments, 200,000 cash-book rows and 100,000 fiscal documents spread over two years
-- (2023-01-01 to 2024-12-30), with the forms of payment mixed. Run once on a fresh copy of the
-- schema's template by bench/BenchDatabase.

INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, 3, 'S', 0, 2);

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 2000) DO BEGIN
    INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE)
    VALUES (:I, 'CLIENTE ' || :I, 'C' || :I, 'ATIVO', IIF(MOD(:I, 4) = 0, 'JURÍDICA', 'FÍSICA'));
    I = I + 1;
  END
END^

-- A sale a day's worth at a time: 50,000 over 730 days, the odd ones in cash, the others on terms.
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 50000) DO BEGIN
    INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO, DT_VENDA, TOTAL_LIQUIDO, MODELO, NF_EMISSOR, NOTA_SERIE)
    VALUES (:I, :I, MOD(:I, 2000) + 1, 'N', DATEADD(MOD(:I, 730) DAY TO DATE '2023-01-01'), 20 + MOD(:I, 900),
            IIF(MOD(:I, 3) = 0, 55, 65), :I, 1);
    I = I + 1;
  END
END^

-- Instalments: due over the two years, a third received, each received one paid in cash, by cheque,
-- by card or by boleto in turn.
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE V DOUBLE PRECISION;
DECLARE F INTEGER;
BEGIN
  WHILE (I <= 200000) DO BEGIN
    V = 50 + MOD(I, 300);
    F = MOD(I / 3, 4);
    IF (MOD(I, 3) = 0) THEN
      INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA, PARCELA, VL_PARCELA, DT_VENCIMENTO, DT_VENDA,
                           DT_PGTO, DESCRICAO, VL_RESTANTE, VL_REC_DINHEIRO, VL_REC_CHEQUE, VL_CARTAO_CREDITO, VL_REC_BOLETO)
      VALUES (:I, MOD(:I, 50000) + 1, MOD(MOD(:I, 50000), 2000) + 1, 'S', MOD(:I, 12) + 1, :V,
              DATEADD(MOD(:I, 730) DAY TO DATE '2023-01-01'), DATEADD(MOD(:I, 730) - 30 DAY TO DATE '2023-01-01'),
              DATEADD(MOD(:I, 730) DAY TO DATE '2023-01-01'), 'PARCELA ' || :I, 0,
              IIF(:F = 0, :V, 0), IIF(:F = 1, :V, 0), IIF(:F = 2, :V, 0), IIF(:F = 3, :V, 0));
    ELSE
      INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA, PARCELA, VL_PARCELA, DT_VENCIMENTO, DT_VENDA,
                           DESCRICAO, VL_RESTANTE)
      VALUES (:I, MOD(:I, 50000) + 1, MOD(MOD(:I, 50000), 2000) + 1, 'N', MOD(:I, 12) + 1, :V,
              DATEADD(MOD(:I, 730) DAY TO DATE '2023-01-01'), DATEADD(MOD(:I, 730) - 30 DAY TO DATE '2023-01-01'),
              'PARCELA ' || :I, :V);
    I = I + 1;
  END
END^

-- The cash book: about 274 rows a day, entries and exits, in cash, by cheque, by card, by deposit.
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE F VARCHAR(100);
BEGIN
  WHILE (I <= 200000) DO BEGIN
    F = DECODE(MOD(I, 5), 0, 'DINHEIRO', 1, 'CHEQUE', 2, 'CARTÃO CRÉDITO', 3, 'CARTÃO DÉBITO', 'DEPÓSITO');
    INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, DT_CAIXA, DESCRICAO, CREDITO, DEBITO, FORMAPGTO, USUARIO_CODIGO, COD_CLIENTE)
    VALUES (:I, MOD(:I, 50000) + 1, DATEADD((:I - 1) * 730 / 200000 DAY TO TIMESTAMP '2023-01-01 08:00:00'),
            'MOVIMENTO ' || :I, IIF(MOD(:I, 7) = 0, 0, 10 + MOD(:I, 400)), IIF(MOD(:I, 7) = 0, 5 + MOD(:I, 90), 0), :F,
            1, MOD(:I, 2000) + 1);
    I = I + 1;
  END
END^

-- Fiscal documents: two a sale, NF-e and NFC-e, issued over the two years, most transmitted.
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 100000) DO BEGIN
    INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_NUMERO, NFE_SERIE, NFE_VALIDADA,
                         NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ASSINADA, COD_EMPRESA)
    VALUES (:I, MOD(:I, 50000) + 1, IIF(MOD(:I, 3) = 0, 'NF-E', 'NFC-E'),
            DATEADD((:I - 1) * 730 / 100000 DAY TO TIMESTAMP '2023-01-01 09:00:00'), :I, 1, 'SIM',
            IIF(MOD(:I, 50) = 0, 'NÃO', 'SIM'), IIF(MOD(:I, 97) = 0, 'SIM', 'NÃO'), 'SIM', 1);
    I = I + 1;
  END
END^

SET TERM ; ^
