; Diagnostics of what the command line has locked: run with /rhex /ainhx32 /w0 /m /y-.
 RADIX DEC
 LIST F=INHX8M
 ERRORLEVEL 1
 EXPAND
 LIST PE=TQ5022K
 ERROR 'one error'
 END
