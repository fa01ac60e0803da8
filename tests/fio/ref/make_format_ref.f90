! Reference fields and records for the format engine tests, as a Fortran
! compiler writes them. One line per (item, value):
!   ITEM|value|field|        value as ES25.17E3 (reals), decimal (integers) or text
! and whole lists as
!   LIST|format|args         args: kind:value;... with kind i (integer), r (real), s (text)
!   <the records the write produced>
!   END
! An integer given to an F, E or G item (i:5 in the (3F6.2) list) is taken as
! the real of the same value; the Fortran write passes that real.
program make_format_ref
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  character(len=12), parameter :: reals(14) = [character(len=12) :: &
       'F10.3', 'F6.2', 'F8.0', 'E12.4', 'E10.4', '1PE12.4', '1PE15.8', 'E12.4E3', &
       'G12.5', 'G15.8', '1PG12.5', '1PG15.8', 'G10.3', '1PG10.3']
  real(dp) :: values(26)
  integer :: i, j

  values = [0.0_dp, -0.0_dp, 1.0_dp, -1.5_dp, 0.5_dp, -0.5_dp, 1.0e-300_dp, 1.0e-101_dp, &
            -1.0e-101_dp, 1.0e150_dp, 1.5e200_dp, -1.5e200_dp, 0.09995_dp, 0.099995_dp, &
            0.99995_dp, 9.9995_dp, 99999.5_dp, 0.1_dp, 1.0e8_dp - 0.5_dp, 12345.678_dp, &
            -0.0001_dp, 3.141592653589793_dp, 0.125_dp, 2.5_dp, 9.99999e99_dp, 1.0e-5_dp]

  do i = 1, size(reals)
    do j = 1, size(values)
      write(*, '(A,"|",ES25.17E3,"|",' // trim(reals(i)) // ',"|")') trim(reals(i)), values(j), values(j)
    end do
  end do

  call int_row('I5', 0)
  call int_row('I5', 42)
  call int_row('I5', -42)
  call int_row('I5', 12345)
  call int_row('I5', -1234)
  call int_row('I5', -12345)
  call int_row('I5.3', 7)
  call int_row('I5.3', -7)
  call int_row('I5.0', 0)
  call int_row('I1', 10)
  call int_row('I12', -2147483647)

  call text_row('A5', 'abc')
  call text_row('A5', 'abcde')
  call text_row('A5', 'abcdefg')
  call text_row('A', 'xyz')
  call text_row('3X,A', 'q')

  call head('(5X,A,I4,1X,1PG15.8,/)', 's:PILE;i:12;r:1.5')
  write(*, '(5X,A,I4,1X,1PG15.8,/)') 'PILE', 12, 1.5_dp
  call tail()
  call head('(I3,2(I2,"x"))', 'i:1;i:2;i:3;i:4;i:5;i:6;i:7;i:8')
  write(*, '(I3,2(I2,"x"))') 1, 2, 3, 4, 5, 6, 7, 8
  call tail()
  call head('(5X,I6,6X,1P,3(G12.5,2X),"end")', 'i:7;r:1.5;r:-2.25e-3;r:1e120;r:0.5;r:100;r:7')
  write(*, '(5X,I6,6X,1P,3(G12.5,2X),"end")') 7, 1.5_dp, -2.25e-3_dp, 1.0e120_dp, 0.5_dp, 100.0_dp, 7.0_dp
  call tail()
  call head('(2X,"abc",I3,"def",I3,"ghi")', 'i:5')
  write(*, '(2X,"abc",I3,"def",I3,"ghi")') 5
  call tail()
  call head('(/,1X,"It''s ""quoted""",2/,A)', 's:last')
  write(*, '(/,1X,"It''s ""quoted""",2/,A)') 'last'
  call tail()
  call head('(3F6.2)', 'r:1;r:2;r:3;r:4;i:5')
  write(*, '(3F6.2)') 1.0_dp, 2.0_dp, 3.0_dp, 4.0_dp, 5.0_dp
  call tail()
  call head('(1P,E10.3,F8.3,0P,F8.3)', 'r:1.5;r:1.5;r:1.5')
  write(*, '(1P,E10.3,F8.3,0P,F8.3)') 1.5_dp, 1.5_dp, 1.5_dp
  call tail()
  call head('(A,2(1X,2(I1,","),"|"),A)', 's:<;i:1;i:2;i:3;i:4;s:>')
  write(*, '(A,2(1X,2(I1,","),"|"),A)') '<', 1, 2, 3, 4, '>'
  call tail()
  call head('("no values",/,"second",I4,"never")', '')
  write(*, '("no values",/,"second",I4,"never")')
  call tail()

contains

  subroutine int_row(item, k)
    character(len=*), intent(in) :: item
    integer, intent(in) :: k
    write(*, '(A,"|",I0,"|",' // item // ',"|")') item, k, k
  end subroutine

  subroutine text_row(item, s)
    character(len=*), intent(in) :: item, s
    write(*, '(A,"|",A,"|",' // item // ',"|")') item, s, s
  end subroutine

  subroutine head(fmt, args)
    character(len=*), intent(in) :: fmt, args
    write(*, '(A)') 'LIST|' // fmt // '|' // args
  end subroutine

  subroutine tail()
    write(*, '(A)') 'END'
  end subroutine

end program make_format_ref
