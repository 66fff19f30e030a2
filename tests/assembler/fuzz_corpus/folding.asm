lower = 'ab' ; "quoted ; text"
other = "x\"y" + '\x41' + '\101'
N = 0x1G + 12C + 1010B + 15D
